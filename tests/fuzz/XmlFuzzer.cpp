// An XML document's bytes through the dispatcher and both history parsers, as an import does,
// with every combination of the officer's choices; then, for a history that converts, its
// review, which must never fail, and whose mends must keep their word: reading a '<' as text
// changes no file the reader takes and mends no file it cannot, and leaving out the deleted
// records changes no points.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exporter/data/JoinedTexts.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/review/Answers.h"
#include "exporter/review/Review.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using namespace velto::brevane::brevaner;

// The dispatcher reads files, so every input goes through one, removed when the run ends.
struct InputFile {
    InputFile() : path("/tmp/quilmere-fuzz-" + std::to_string(::getpid()) + ".xml") {}
    ~InputFile() { std::remove(path.c_str()); }
    const std::string path;
};

const std::string& inputPath() {
    static const InputFile file;
    return file.path;
}

// The points of every name that has any: what leaving out records must not change.
std::map<std::string, std::int64_t> pointsOf(const std::vector<review::NameTotal>& totals) {
    std::map<std::string, std::int64_t> points;
    for (const auto& total : totals) {
        if (total.points != 0) {
            points[total.name] = total.points;
        }
    }
    return points;
}

std::size_t countLines(const std::string& text) {
    std::size_t lines = 0;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

// The history's lines, each a command that starts and ends as one, and every entry one of a
// record's.
std::string checkedLines(const data::History& history) {
    std::size_t sourced = 0;
    for (const auto& notes : history.notes) {
        sourced += notes.entries;
    }
    quilmere::fuzz::require(sourced == history.entries.size(), "every entry has its record");
    for (const auto& entry : history.entries) {
        const std::string command = entry->toRaidBotCommand();
        quilmere::fuzz::require(command.rfind("!dkp [add] [", 0) == 0, "a command starts right");
        quilmere::fuzz::require(command.back() == '\n', "a command ends its line");
    }
    return data::joinCommands(history.entries);
}

// The review of a history read with the choices, with and without the time.
void reviewEveryWay(const data::History& history, const data::Choices& read,
                    const data::Since& since) {
    for (const auto& chosen : {data::Since{}, since}) {
        const data::Choices choices{chosen, read.chosen};
        const review::Selection selection(history, choices);
        const auto result = review::reviewHistory(selection);
        quilmere::fuzz::require(result.records <= history.notes.size(), "kept records");
        quilmere::fuzz::require(countLines(review::keptCommands(selection)) == result.checks.lines,
                                "one kept line per kept entry");
        review::warningLines(result.checks, choices);
        review::checkBoxText(result.checks, choices);
        review::jsonText(review::reviewJson(result, choices, "fuzzed.xml"));
        review::summaryTable(result.totals);
        if (choices.has(data::Choice::skipDeleted)) {
            data::Choices all = choices;
            all.chosen.set(data::Choice::skipDeleted, false);
            quilmere::fuzz::require(
                pointsOf(result.totals) ==
                    pointsOf(review::totalsPerName(review::Selection(history, all))),
                "leaving out deleted records changes no points");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::FILE* file = std::fopen(inputPath().c_str(), "wb");
    quilmere::fuzz::require(file != nullptr, "the input file can be written");
    std::fwrite(bytes, 1, size, file);
    std::fclose(file);

    // A time from the input's own bytes, so that the choice of records is fuzzed too.
    data::Since since;
    if (size >= 8) {
        std::int64_t time = 0;
        std::memcpy(&time, bytes + size - 8, sizeof time);
        since = time;
    }
    std::optional<std::string> plainLines;
    std::optional<std::string> plainFailure;
    bool plainMendable = false;
    data::ChoiceSet repairText;
    repairText.set(data::Choice::repairText);
    const std::uint32_t repairOnly = repairText.bits();
    // Every combination of the officer's choices, from the choices' table. Reading may fail as
    // the file does, with the library's own failure; the review has no failure of its own.
    quilmere::fuzz::expectOnlyDocumentedErrors([&] {
        for (std::uint32_t bits = 0; bits < data::ChoiceSet::allSets; ++bits) {
            const data::Choices choices{{}, data::ChoiceSet(bits)};
            const bool onlyRepair = choices.chosen == data::ChoiceSet(repairOnly);
            try {
                models::DataModels models;
                const data::History history =
                    parsers::XmlParser(models).parseHistory(inputPath(), choices);
                const std::string lines = checkedLines(history);
                if (bits == 0) {
                    plainLines = lines;
                } else if (onlyRepair && plainLines) {
                    quilmere::fuzz::require(lines == *plainLines,
                                            "reading '<' as text changes no file read whole");
                }
                reviewEveryWay(history, choices, since);
            } catch (const parsers::ImportError& error) {
                if (bits == 0) {
                    plainFailure = error.what();
                    plainMendable = error.mendedByRepair();
                } else if (choices.has(data::Choice::repairText) && plainFailure &&
                           !plainMendable) {
                    quilmere::fuzz::require(*plainFailure == error.what(),
                                            "a file that cannot be mended fails as it did");
                }
            }
        }
    });
    return 0;
}
