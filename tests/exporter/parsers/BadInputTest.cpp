#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "exporter/data/JoinedTexts.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/review/Answers.h"
#include "exporter/review/ChoiceTable.h"
#include "exporter/review/Review.h"
#include "exporter/review/Sentences.h"
#include "support/Choosing.h"
#include "support/HistoryXml.h"
#include "support/TempFile.h"

namespace {

using namespace velto::brevane::brevaner;
using quilmere::test::dataFile;
using quilmere::test::readFile;
using quilmere::test::TempFile;

enum class Kind { xml, csv };

// What an input must end in: one documented kind of error whose message starts with the given
// text ("{path}" stands for the file's path), or success with exactly the given command lines.
struct Outcome {
    enum class Is { logicError, runtimeError, invalidArgument, outOfRange, commands };
    Is is;
    std::string text;
};

Outcome logicError(std::string message) {
    return {Outcome::Is::logicError, std::move(message)};
}
Outcome runtimeError(std::string message) {
    return {Outcome::Is::runtimeError, std::move(message)};
}
Outcome outOfRange(std::string message) {
    return {Outcome::Is::outOfRange, std::move(message)};
}
Outcome commands(std::string lines) {
    return {Outcome::Is::commands, std::move(lines)};
}

struct BadInput {
    std::string name;
    Kind kind;
    std::string content;
    Outcome outcome;
};

std::string withPath(std::string text, const std::string& path) {
    const std::string placeholder = "{path}";
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder)) {
        text.replace(at, placeholder.size(), path);
    }
    return text;
}

// What importing the file at `path` gave, as an outcome.
Outcome import(Kind kind, const std::string& path) {
    models::DataModels models;
    try {
        if (kind == Kind::xml) {
            return commands(data::joinTexts(parsers::XmlParser(models).parseXml(path)).commands);
        }
        parsers::CsvParser(models).parseCsv(path, parsers::CsvParserType::namesTranslation);
        // A names import gives no command lines; show what it installed instead.
        std::string pairs;
        for (const auto& entry : models.nameTranslations->entries()) {
            pairs += entry->discordName() + "=" + entry->inGameName() + "\n";
        }
        return commands(pairs);
    } catch (const std::invalid_argument& error) {
        return {Outcome::Is::invalidArgument, error.what()};
    } catch (const std::out_of_range& error) {
        return outOfRange(error.what());
    } catch (const std::logic_error& error) {
        return logicError(error.what());
    } catch (const std::runtime_error& error) {
        return runtimeError(error.what());
    }
}

using data::Choice;

// The history read for its review with the choices: its lines as every face gives them, or
// the library's message.
struct Read {
    std::optional<data::History> history;
    std::string lines;
    std::string failure;
    bool mendable = false;
};

Read readWith(const std::string& path, const data::Choices& choices) {
    models::DataModels models;
    Read read;
    try {
        read.history = parsers::XmlParser(models).parseHistory(path, choices);
        read.lines = review::keptCommands(review::Selection(*read.history, {}));
    } catch (const parsers::ImportError& error) {
        read.failure = error.what();
        read.mendable = error.mendedByRepair();
    }
    return read;
}

// The message of a conversion that failed, or its lines.
std::string textOf(const Outcome& outcome) {
    return outcome.text;
}

void expectOutcome(const Outcome& actual, const Outcome& expected, const std::string& path,
                   const std::string& name) {
    EXPECT_EQ(actual.is, expected.is) << name << ": " << actual.text;
    const std::string text = withPath(expected.text, path);
    if (expected.is == Outcome::Is::commands) {
        EXPECT_EQ(actual.text, text) << name;
    } else {
        EXPECT_EQ(actual.text.substr(0, text.size()), text) << name;
    }
}

using quilmere::test::dkpRecord;
using quilmere::test::HistoryXml;
using quilmere::test::lootRecord;

std::string dkpHistory(const std::string& players, const std::string& dkp,
                       const std::string& leftOut = "") {
    return HistoryXml::dkp().add(dkpRecord(players, dkp, "DKP Adjust").without(leftOut)).text();
}

// A loot history of one record whose `field` holds `value`, or lacks `field` altogether.
std::string lootHistory(const std::string& field, const std::string& value, bool leaveOut) {
    auto record = lootRecord("x", "1", "1", "x", "1");
    record.with("zone", "x").with("boss", "x");
    return HistoryXml::loot()
        .add(leaveOut ? record.without(field) : record.with(field, value))
        .text();
}

std::string nestedDeep(int depth) {
    std::string deep;
    for (int i = 0; i < depth; ++i) {
        deep += "<a>";
    }
    for (int i = 0; i < depth; ++i) {
        deep += "</a>";
    }
    return HistoryXml::dkp().addText("<historyentry>" + deep + "</historyentry>").text();
}

std::string garbage(std::size_t size) {
    std::mt19937 generator(20261216);
    std::string bytes = "G";  // not a '<', so that the reader sees text at the top
    while (bytes.size() < size) {
        bytes += static_cast<char>(generator() % 256);
    }
    return bytes;
}

std::vector<BadInput> badInputs() {
    const std::string huge = "99999999999999999999999999";
    std::vector<BadInput> inputs = {
        {"garbage bytes", Kind::xml, garbage(300),
         runtimeError("Malformed XML in file '{path}': XML_ERROR_PARSING")},
        {"NUL bytes", Kind::xml, std::string(16, '\0'),
         logicError("Missing first element of XML under path '{path}'.")},
        {"invalid UTF-8 passes through", Kind::xml, dkpHistory("\xff\xfe,\xc3", "1"),
         commands("!dkp [add] [\xff\xfe,\xc3] [1] [-] [DKP Adjust]\n")},
        {"nested 10,000 deep", Kind::xml, nestedDeep(10000),
         runtimeError("Malformed XML in file '{path}': XML_ELEMENT_DEPTH_EXCEEDED")},
        {"undefined entity is kept as written", Kind::xml, dkpHistory("&nosuch;,B", "1"),
         commands("!dkp [add] [&nosuch;,B] [1] [-] [DKP Adjust]\n")},
        {"huge DKP value", Kind::xml, dkpHistory("A", huge),
         outOfRange("DKP value '" + huge + "' in 'dkp' on line 2 is out of range.")},
        {"huge per-player DKP value", Kind::xml, dkpHistory("A,B", "1," + huge),
         outOfRange("DKP value '" + huge + "' in 'dkp' on line 2 is out of range.")},
        {"huge cost", Kind::xml, lootHistory("cost", huge, false),
         outOfRange("Loot cost '" + huge + "' in 'cost' on line 2 is out of range.")},
        {"huge item number", Kind::xml, lootHistory("itemnumber", huge, false),
         outOfRange("Loot item number '" + huge + "' in 'itemnumber' on line 2 is out of range.")},
        {"huge timestamp", Kind::xml, lootHistory("timestamp", huge, false),
         outOfRange("Loot timestamp '" + huge + "' in 'timestamp' on line 2 is out of range.")},
        {"a player name on a line of its own", Kind::xml,
         dkpHistory("A,\n!dkp [add] [A] [999] [-] [DKP Adjust]", "1"),
         runtimeError("Line break in element 'playerstring' in 'historyentry' on line 2.")},
        {"an item name holding a command after &#10;", Kind::xml,
         lootHistory("itemname", "x&#10;!dkp [add] [x] [999] [1] [y]", false),
         runtimeError("Line break in element 'itemname' in 'lootentry' on line 2.")},
        {"1-byte CSV", Kind::csv, "x", commands("x=x\n")},
        // Its one line has no in-game name: the translation is in use, but it uses no line.
        {"1-byte CSV of a comma", Kind::csv, ",", commands("")},
        {"1-byte CSV of a line break", Kind::csv, "\n", logicError("CSV is empty.")},
        {"CSV of only line breaks", Kind::csv, "\r\n\n\r\r\n", logicError("CSV is empty.")},
        {"CSV with NUL and invalid UTF-8", Kind::csv, std::string("a\0b,\xff\n", 6),
         logicError("CSV holds a NUL byte.")},
        // The second line has no Discord name, so it is not used.
        {"CSV of garbage", Kind::csv, "\xfe\xff\r,\x01", commands("\xfe\xff=\xfe\xff\n")},
    };
    for (const char* element : {"playerstring", "dkp", "reason"}) {
        inputs.push_back({std::string("historyentry without ") + element, Kind::xml,
                          dkpHistory("A", "1", element),
                          runtimeError(std::string("Missing element '") + element +
                                       "' in 'historyentry' on line 2.")});
    }
    for (const char* element :
         {"player", "itemname", "itemnumber", "zone", "boss", "timestamp", "cost"}) {
        inputs.push_back({std::string("lootentry without ") + element, Kind::xml,
                          lootHistory(element, "", true),
                          runtimeError(std::string("Missing element '") + element +
                                       "' in 'lootentry' on line 2.")});
    }
    return inputs;
}

TEST(BadInput, EveryInputEndsInItsDocumentedOutcome) {
    for (const auto& input : badInputs()) {
        const TempFile file(input.content, input.kind == Kind::xml ? ".xml" : ".csv");
        expectOutcome(import(input.kind, file.path()), input.outcome, file.path(), input.name);
    }
}

TEST(BadInput, ADirectoryIsNoFile) {
    const std::string directory = dataFile(".");
    expectOutcome(import(Kind::xml, directory),
                  runtimeError("Could not read XML file '{path}': XML_ERROR_FILE_READ_ERROR"),
                  directory, "directory as XML");
    expectOutcome(import(Kind::csv, directory), logicError("CSV is empty."), directory,
                  "directory as CSV");
}

// Every cut of a real history, as a file.
std::vector<std::pair<std::string, std::string>> cutsOfTheFixtures() {
    std::vector<std::pair<std::string, std::string>> cuts;
    for (const char* name : {"dkp_history.xml", "loot_history.xml"}) {
        const std::string whole = readFile(dataFile(name));
        for (std::size_t cut = 0; cut < whole.size(); ++cut) {
            cuts.emplace_back(std::string(name) + " cut at " + std::to_string(cut),
                              whole.substr(0, cut));
        }
    }
    return cuts;
}

// Cut a real history anywhere: until the root is closed the reader must refuse it, and no cut
// may give some of the records as if they were all.
TEST(BadInput, TruncatedHistoriesNeverPassAsPartialSuccess) {
    for (const char* name : {"dkp_history.xml", "loot_history.xml"}) {
        const std::string whole = readFile(dataFile(name));
        const std::string expected = textOf(import(Kind::xml, dataFile(name)));
        const std::size_t rootClosed =
            whole.rfind("</") + whole.substr(whole.rfind("</")).find('>') + 1;
        for (std::size_t cut = 0; cut < whole.size(); ++cut) {
            const TempFile file(whole.substr(0, cut), ".xml");
            const Outcome outcome = import(Kind::xml, file.path());
            if (cut >= rootClosed) {
                EXPECT_EQ(outcome.text, expected) << name << " cut at " << cut;
            } else {
                EXPECT_TRUE(outcome.is == Outcome::Is::runtimeError ||
                            outcome.is == Outcome::Is::logicError)
                    << name << " cut at " << cut << " gave: " << outcome.text;
            }
        }
    }
}

// The XML inputs of the table, a directory, and (with `cuts`) every cut of the fixtures.
std::vector<std::pair<std::string, std::string>> xmlInputs(bool cuts) {
    std::vector<std::pair<std::string, std::string>> inputs;
    for (const auto& input : badInputs()) {
        if (input.kind == Kind::xml) {
            inputs.emplace_back(input.name, input.content);
        }
    }
    if (cuts) {
        for (auto& cut : cutsOfTheFixtures()) {
            inputs.push_back(std::move(cut));
        }
    }
    return inputs;
}

// What every face reads a history with: the notes of every record, kept as the choices say.
// Read so, any input gives the plain conversion's lines, or fails as it does.
TEST(BadInput, ReadForTheReviewAnInputGivesWhatTheConversionGives) {
    for (const auto& [name, content] : xmlInputs(true)) {
        const TempFile file(content, ".xml");
        const Outcome plain = import(Kind::xml, file.path());
        const Read read = readWith(file.path(), {});
        if (plain.is == Outcome::Is::commands) {
            EXPECT_EQ(read.lines, plain.text) << name;
        } else {
            EXPECT_EQ(read.failure, plain.text) << name;
        }
    }
    const Read directory = readWith(dataFile("."), {});
    EXPECT_EQ(directory.failure, textOf(import(Kind::xml, dataFile("."))));
}

// Reading a '<' as text mends only what the add-on left unescaped: a file the reader takes
// gives the same lines, one it refuses for anything else fails with its own message still.
TEST(BadInput, ReadingALessThanAsTextChangesNoOtherFile) {
    for (const auto& [name, content] : xmlInputs(true)) {
        const TempFile file(content, ".xml");
        const Read plain = readWith(file.path(), {});
        const Read repaired = readWith(file.path(), quilmere::test::chosen({Choice::repairText}));
        if (plain.history) {
            EXPECT_EQ(repaired.lines, plain.lines) << name << ": other lines with the repair";
        } else if (!plain.mendable) {
            EXPECT_EQ(repaired.failure, plain.failure) << name << ": mended where it cannot be";
        }
    }
}

std::size_t linesIn(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Whatever the officer chose, reading fails only as a file fails, with the library's own
// failure, and the review of what was read never fails: its counts agree with the lines it
// reviews, and every face's words of it can be made.
void expectTheReviewHolds(const std::string& name, const std::string& path,
                          const data::Choices& choices) {
    const Read read = readWith(path, choices);
    if (!read.history) {
        EXPECT_FALSE(read.failure.empty()) << name;
        return;
    }
    const review::Selection selection(*read.history, choices);
    const auto result = review::reviewHistory(selection);
    const std::string kept = review::keptCommands(selection);
    EXPECT_EQ(result.checks.lines, linesIn(kept)) << name;
    EXPECT_LE(result.records, result.recordsInFile) << name;
    const auto full = review::findings(result.checks, choices, review::Form::full);
    EXPECT_EQ(review::warningLines(result.checks, choices).size(), full.size()) << name;
    EXPECT_EQ(review::checkBoxText(result.checks, choices).empty(), full.empty()) << name;
    EXPECT_EQ(review::reviewJson(result, choices, "f")["lines"], result.checks.lines) << name;
    EXPECT_EQ(linesIn(review::summaryTable(result.totals)), result.totals.size() + 1) << name;
}

TEST(BadInput, TheReviewHoldsWithEveryCombinationOfTheChoices) {
    for (const auto& [name, content] : xmlInputs(false)) {
        const TempFile file(content, ".xml");
        for (std::uint32_t bits = 0; bits < data::ChoiceSet::allSets; ++bits) {
            for (const data::Since since : {data::Since{}, data::Since{1700000100}}) {
                expectTheReviewHolds(name, file.path(), quilmere::test::chosenByBits(bits, since));
            }
        }
    }
    // The cuts are many: with no choice and with all of them.
    for (const auto& [name, content] : cutsOfTheFixtures()) {
        const TempFile file(content, ".xml");
        for (const std::uint32_t bits : {0u, data::ChoiceSet::allSets - 1}) {
            expectTheReviewHolds(name, file.path(), quilmere::test::chosenByBits(bits));
        }
    }
}

}  // namespace
