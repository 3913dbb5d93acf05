// The page's way into the conversion library. The page hands over a file's name and bytes, which
// the same dispatchers the window and quilmere-cli use read as text, so every result and every
// message is theirs; the review of the result and every sentence the page shows of it are the
// library's too, handed over as JSON. Plain C functions over the module's memory: the page
// needs no generated glue code.

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exporter/data/History.h"
#include "exporter/data/MessageParts.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/review/NamesFileDoubt.h"
#include "exporter/review/Review.h"
#include "exporter/review/ReviewJson.h"
#include "exporter/review/Sentences.h"
#include "exporter/review/Times.h"

namespace {

using namespace velto::brevane::brevaner;

// The officer's choices as the page hands them over, one bit each.
enum ChoiceBit : int {
    skipDeleted = 1,
    translateReasons = 2,
    stripRealms = 4,
    skipEmpty = 8,
    repairText = 16,
};

// What the page holds for one visit, as the window does for one run.
struct PageState {
    models::DataModels dataModels;
    parsers::CsvParser csvParser{dataModels};
    parsers::XmlParser xmlParser{dataModels};
    std::string names;

    // The last history given, kept so that a names file or a choice after it converts it
    // again, and the history it gave, kept so that choosing records needs no reading.
    std::string historyName;
    std::string historyBytes;
    std::optional<data::History> history;
    review::Choices choices;
    parsers::ReadingChoices reading;

    // The outcome of the last call: the command text, or the error's sentence and message.
    std::string text;
    std::string errorSentence;
    bool repairable = false;
    std::vector<data::MessagePart> parts;
    std::string review;
    std::string plan;
};

PageState& page() {
    static PageState state;
    return state;
}

// The name the page gives, or what stands for the pasted text when it gives none.
std::string labelOf(const char* name) {
    return *name == '\0' ? std::string(review::pastedTextName) : std::string(name);
}

// The kept records of the history in hand: their lines, parts and review.
void showHistory(PageState& state) {
    const review::Selection selection(*state.history, state.choices);
    state.text = review::keptCommands(selection);
    state.parts = data::splitIntoMessages(state.text);
    state.review =
        review::reviewJson(review::reviewHistory(selection), state.choices, state.historyName);
}

void convertHistory(PageState& state) {
    state.history.reset();
    state.history =
        state.xmlParser.parseHistoryText(state.historyBytes, state.historyName, state.reading);
    showHistory(state);
}

template <typename Import>
int run(review::FileKind kind, const std::string& label, Import&& import) {
    PageState& state = page();
    state.text.clear();
    state.errorSentence.clear();
    state.repairable = false;
    state.parts.clear();
    state.review.clear();
    try {
        import(state);
        return 1;
    } catch (const std::bad_alloc&) {
        state.errorSentence = review::tooLargeSentence(label);
    } catch (const parsers::ImportError& error) {
        state.errorSentence = review::failureSentence(error, label, kind);
        state.text = error.what();
        state.repairable = error.problem() == parsers::ImportError::Problem::unescapedText;
    } catch (const std::exception& error) {
        state.errorSentence = review::unconvertibleSentence(label);
        state.text = error.what();
    }
    state.parts.clear();
    state.review.clear();
    return 0;
}

}  // namespace

extern "C" {

// 1 when the names translation is in place, 0 when it failed (the error's sentence and message;
// the translation in use stays).
int quilmere_import_names(const char* name, const char* bytes, std::size_t size) {
    const std::string label = labelOf(name);
    return run(review::FileKind::names, label, [&](PageState& state) {
        const std::string csv(bytes, size);
        const auto imported =
            state.csvParser.importCsvText(csv, label, parsers::CsvParserType::namesTranslation);
        state.names = review::namesJson(imported, label, review::namesFileDoubt(csv).value_or(""));
    });
}

// A file the page could not hand over, for want of memory: its failure is said as the
// library's are.
void quilmere_too_large(const char* name) {
    PageState& state = page();
    state.errorSentence = review::tooLargeSentence(labelOf(name));
    state.text.clear();
    state.repairable = false;
}

// What the page shows of the names translation in use, as JSON (see reviewJson.h).
const char* quilmere_names() {
    return page().names.c_str();
}

// 1 when the history was converted (the command text of its kept records is the text), 0 when
// it failed; a failed history is no longer in hand, but its bytes are, to be converted again.
// An empty name stands for the pasted text. A new history is read without mending its text.
int quilmere_convert_history(const char* name, const char* bytes, std::size_t size) {
    const std::string label = labelOf(name);
    return run(review::FileKind::history, label, [&](PageState& state) {
        state.historyName = label;
        state.historyBytes.assign(bytes, size);
        state.reading.repairText = false;
        convertHistory(state);
    });
}

// Converts the history last given again, with the names translation now in use; 0 when there
// is none, or when it fails.
int quilmere_convert_again() {
    PageState& state = page();
    if (state.historyName.empty()) {
        return 0;
    }
    return run(review::FileKind::history, state.historyName, convertHistory);
}

// Takes the officer's choices: the records from a time on, as "YYYY-MM-DDTHH:MM" and the other
// forms of a time read it (every record for the empty text), and the mends as ChoiceBits. 0
// for a text that is no time (nothing changes); 1 otherwise, with the history in hand shown
// anew (read again when a choice of reading changed), or its failure.
int quilmere_choose(const char* time, int bits) {
    const std::string_view text(time);
    review::Since since;
    if (!text.empty()) {
        since = review::parseTime(text);
        if (!since) {
            return 0;
        }
    }
    PageState& state = page();
    const parsers::ReadingChoices reading{(bits & translateReasons) != 0, (bits & stripRealms) != 0,
                                          (bits & repairText) != 0};
    const bool readAgain = reading.translateReasons != state.reading.translateReasons ||
                           reading.stripRealms != state.reading.stripRealms ||
                           reading.repairText != state.reading.repairText || !state.history;
    run(review::FileKind::history, state.historyName, [&](PageState& chosen) {
        chosen.choices = {since, (bits & skipDeleted) != 0, (bits & skipEmpty) != 0};
        chosen.reading = reading;
        if (chosen.historyName.empty()) {
            return;
        }
        if (readAgain) {
            convertHistory(chosen);
        } else {
            showHistory(chosen);
        }
    });
    return 1;
}

// Runs the conversion and the review of a history of the add-on's shape once, outside the page's
// state, so that the module's code is compiled and warm before the first history is chosen.
void quilmere_warm_up() {
    std::string xml = "<dkphistory>\n";
    for (int record = 0; record < 400; ++record) {
        xml += fmt::format(
            "    <historyentry>\n        <playerstring>Árvën{0},Bob{1},Cëlia{2},</playerstring>\n"
            "        <dkp>{3}</dkp>\n        <timestamp>{4}</timestamp>\n"
            "        <reason>{5}</reason>\n        <deletes></deletes>\n"
            "        <deletedby></deletedby>\n    </historyentry>\n",
            record % 7, record % 5, record % 3, record % 5 == 4 ? "-12.5,-4,2,-10%" : "10",
            1700000000 + record, record % 5 == 4 ? "Weekly Decay" : "On Time Bonus");
    }
    xml += "</dkphistory>\n";
    models::DataModels models;
    const auto history = parsers::XmlParser(models).parseHistoryText(xml, "warm-up");
    const review::Selection selection(history, {});
    const std::string text = review::keptCommands(selection);
    static_cast<void>(data::splitIntoMessages(text));
    static_cast<void>(review::reviewJson(review::reviewHistory(selection), {}, "warm-up"));
}

// 1 while a history converted is in hand.
int quilmere_has_history() {
    return page().history ? 1 : 0;
}

int quilmere_has_names() {
    return page().dataModels.nameTranslations ? 1 : 0;
}

// The text shown beside the lines without a names translation.
const char* quilmere_missing_names_warning() {
    return review::missingNamesWarning;
}

const char* quilmere_text() {
    return page().text.data();
}

std::size_t quilmere_text_size() {
    return page().text.size();
}

// For a failure: the plain sentence that names the file, shown ahead of the message (the text).
const char* quilmere_error_sentence() {
    return page().errorSentence.c_str();
}

// 1 when the failure was for a '<' that the add-on left in a text, and reading it as text
// would convert the history.
int quilmere_error_repairable() {
    return page().repairable ? 1 : 0;
}

const char* quilmere_review() {
    return page().review.data();
}

std::size_t quilmere_review_size() {
    return page().review.size();
}

// What a drop of files imports, by their names (each ending in a NUL byte): JSON with the
// position of the names file and of the history ("namesFile", "history", or -1), and the
// refusal ("refusal", empty unless nothing is to be imported; "refused": "history" or "names").
const char* quilmere_plan_drop(const char* names, std::size_t size) {
    std::vector<std::string> given;
    for (std::string_view rest(names, size); !rest.empty();) {
        const std::size_t end = rest.find('\0');
        given.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    const auto plan = review::planDrop(given);
    const auto position = [](const std::optional<std::size_t>& at) {
        return at ? static_cast<long long>(*at) : -1LL;
    };
    std::string& json = page().plan;
    json = fmt::format("{{\"namesFile\":{},\"history\":{},\"refusal\":", position(plan.namesFile),
                       position(plan.history));
    review::appendJsonString(json, plan.refusal);
    json += plan.refused == review::FileKind::names ? ",\"refused\":\"names\"}"
                                                    : ",\"refused\":\"history\"}";
    return json.c_str();
}

std::size_t quilmere_part_count() {
    return page().parts.size();
}

// A part's lines: the first one's number in the text (from 0), and how many.
std::size_t quilmere_part_first_line(std::size_t index) {
    return page().parts.at(index).firstLine;
}

std::size_t quilmere_part_lines(std::size_t index) {
    return page().parts.at(index).lines;
}

std::size_t quilmere_part_length(std::size_t index) {
    return page().parts.at(index).length;
}

int quilmere_part_too_long(std::size_t index) {
    return page().parts.at(index).tooLong ? 1 : 0;
}

}  // extern "C"
