// The page's way into the conversion library. The page hands over a file's name and bytes, which
// the same dispatchers the window and quilmere-cli use read as text, so every result and every
// message is theirs; the review of the result is the library's too, handed over as JSON. Plain C
// functions over the module's memory: the page needs no generated glue code.

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exporter/data/MessageParts.h"
#include "exporter/data/RecordSources.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/review/NamesFileDoubt.h"
#include "exporter/review/Review.h"
#include "exporter/review/Times.h"

namespace {

using namespace velto::brevane::brevaner;

// What a failure was about, for the sentence the page puts before the library's message.
enum class ErrorScope { none = 0, file = 1, record = 2, memory = 3 };

// What the page holds for one visit, as the window does for one run.
struct PageState {
    models::DataModels dataModels;
    parsers::CsvParser csvParser{dataModels};
    parsers::XmlParser xmlParser{dataModels};
    std::size_t namesCount = 0;
    std::string namesDoubt;

    // The last history converted, kept so that choosing the records to keep needs no reading.
    std::optional<data::History> history;
    review::Since since;

    // The outcome of the last call: the command text, or the error message.
    std::string text;
    ErrorScope errorScope = ErrorScope::none;
    std::size_t lineCount = 0;
    std::vector<data::MessagePart> parts;
    std::string review;
};

PageState& page() {
    static PageState state;
    return state;
}

void appendJsonString(std::string& json, std::string_view text) {
    json += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            json += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
        } else {
            json += c;
        }
    }
    json += '"';
}

template <typename Number>
void appendJsonNumbers(std::string& json, const std::vector<Number>& numbers) {
    json += '[';
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        json += i == 0 ? "" : ",";
        json += fmt::format("{}", numbers[i]);
    }
    json += ']';
}

void appendJsonTime(std::string& json, const std::optional<std::int64_t>& time) {
    if (time) {
        appendJsonString(json, review::formatLocalTime(*time));
    } else {
        json += "null";
    }
}

// Every figure the page shows about a result, its times already in local time.
std::string reviewJson(const review::Review& review, const review::Since& since) {
    std::string json = fmt::format("{{\"recordsInFile\":{},\"records\":{},\"lines\":{},",
                                   review.recordsInFile, review.records, review.lines);
    json += "\"since\":";
    appendJsonTime(json, since);
    json += ",\"earliest\":";
    appendJsonTime(json, review.earliest);
    json += ",\"latest\":";
    appendJsonTime(json, review.latest);
    json += ",\"untranslated\":[";
    for (std::size_t i = 0; i < review.checks.untranslated.size(); ++i) {
        json += i == 0 ? "" : ",";
        appendJsonString(json, review.checks.untranslated[i]);
    }
    json += "],\"leftOut\":[";
    for (std::size_t i = 0; i < review.checks.leftOut.size(); ++i) {
        const auto& record = review.checks.leftOut[i];
        json += fmt::format("{}[{},{},{}]", i == 0 ? "" : ",", record.line, record.values,
                            record.players);
    }
    json += "],\"noPlayer\":";
    appendJsonNumbers(json, review.checks.linesNamingNoPlayer);
    json += ",\"keptWithoutTimestamp\":";
    appendJsonNumbers(json, review.checks.keptWithoutTimestamp);
    json += ",\"totals\":[";
    for (std::size_t i = 0; i < review.totals.size(); ++i) {
        const auto& total = review.totals[i];
        json += i == 0 ? "[" : ",[";
        appendJsonString(json, total.name);
        json += fmt::format(",{},{},{}]", total.lines, total.points, total.items);
    }
    json += "]}";
    return json;
}

// The kept records of the history in hand: their lines, parts and review.
void showHistory(PageState& state) {
    state.text = review::keptCommands(*state.history, state.since);
    const auto review = review::reviewHistory(*state.history, state.since);
    state.lineCount = review.lines;
    state.parts = data::splitIntoMessages(state.text);
    state.review = reviewJson(review, state.since);
}

template <typename Import>
int run(Import&& import) {
    PageState& state = page();
    state.text.clear();
    state.errorScope = ErrorScope::none;
    state.lineCount = 0;
    state.parts.clear();
    state.review.clear();
    try {
        import(state);
        return 1;
    } catch (const std::bad_alloc&) {
        state.text = "The file is too large for the memory the page can have.";
        state.errorScope = ErrorScope::memory;
    } catch (const parsers::ImportError& error) {
        state.text = error.what();
        state.errorScope = error.scope() == parsers::ImportError::Scope::record ? ErrorScope::record
                                                                                : ErrorScope::file;
    } catch (const std::exception& error) {
        state.text = error.what();
        state.errorScope = ErrorScope::file;
    }
    state.parts.clear();
    state.review.clear();
    return 0;
}

}  // namespace

extern "C" {

// 1 when the names translation is in place, 0 when it failed (the message is the text; the
// translation in use stays).
int quilmere_import_names(const char* name, const char* bytes, std::size_t size) {
    return run([&](PageState& state) {
        const std::string csv(bytes, size);
        const auto entries =
            state.csvParser.parseCsvText(csv, name, parsers::CsvParserType::namesTranslation);
        state.namesCount = entries.size();
        state.namesDoubt = review::namesFileDoubt(csv).value_or("");
    });
}

// 1 when the history was converted (the command text of its kept records is the text), 0 when
// it failed; a failed history is no longer in hand.
int quilmere_convert_history(const char* name, const char* bytes, std::size_t size) {
    return run([&](PageState& state) {
        state.history.reset();
        state.history = state.xmlParser.parseHistoryText(std::string_view(bytes, size), name);
        showHistory(state);
    });
}

// Keeps only the records from a time on, as "YYYY-MM-DDTHH:MM" and the other forms of a time
// read it, or every record for the empty text. 0 for a text that is no time (nothing changes);
// 1 otherwise, with the history in hand shown anew.
int quilmere_keep_since(const char* time) {
    const std::string_view text(time);
    review::Since since;
    if (!text.empty()) {
        since = review::parseTime(text);
        if (!since) {
            return 0;
        }
    }
    return run([&since](PageState& state) {
        state.since = since;
        if (state.history) {
            showHistory(state);
        }
    });
}

int quilmere_has_names() {
    return page().dataModels.nameTranslations ? 1 : 0;
}

std::size_t quilmere_names_count() {
    return page().namesCount;
}

// Why the names file in use may be none, or the empty text.
const char* quilmere_names_doubt() {
    return page().namesDoubt.c_str();
}

const char* quilmere_text() {
    return page().text.data();
}

std::size_t quilmere_text_size() {
    return page().text.size();
}

// For a failure: 1 when the file as a whole is wrong, 2 when one of its records is, 3 when it is
// too large for the page's memory.
int quilmere_error_scope() {
    return static_cast<int>(page().errorScope);
}

std::size_t quilmere_line_count() {
    return page().lineCount;
}

const char* quilmere_review() {
    return page().review.data();
}

std::size_t quilmere_review_size() {
    return page().review.size();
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
