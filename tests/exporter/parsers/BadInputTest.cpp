#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "exporter/data/JoinedTexts.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/review/Review.h"
#include "exporter/review/ReviewJson.h"
#include "exporter/review/Sentences.h"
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

// The choices an officer can make, as bits: every combination of them is tried on every input.
constexpr int allChoices = 32;

parsers::ReadingChoices readingOf(int bits) {
    return {(bits & 2) != 0, (bits & 4) != 0, (bits & 16) != 0};
}

review::Choices choicesOf(int bits, review::Since since) {
    return {since, (bits & 1) != 0, (bits & 8) != 0};
}

// The same history read for its review, with each combination of the officer's choices in
// `combinations` (by their bits): it fails as the conversion does or gives its lines, and its
// review, with or without a time to keep records from, never fails. Reading a '<' as text never
// changes what a file the reader takes gives, and never mends a file it cannot: that one fails
// with its own message still.
Outcome reviewed(const std::string& path, const std::vector<int>& combinations) {
    models::DataModels models;
    Outcome plain{Outcome::Is::commands, ""};
    bool plainMendable = false;
    for (const int bits : combinations) {
        try {
            const auto history = parsers::XmlParser(models).parseHistory(path, readingOf(bits));
            for (const review::Since since : {review::Since{}, review::Since{1700000100}}) {
                const review::Selection selection(history, choicesOf(bits, since));
                const auto result = review::reviewHistory(selection);
                review::warningLines(result.checks);
                review::checkBoxText(result.checks);
                review::reviewJson(result, selection.choices(), "f");
                review::summaryTable(result.totals);
            }
            const Outcome outcome = commands(review::keptCommands(review::Selection(history, {})));
            if (bits == 0) {
                plain = outcome;
            } else if (bits == 16 && plain.is == Outcome::Is::commands) {
                EXPECT_EQ(outcome.text, plain.text) << path << ": other lines with --repair-text";
            }
        } catch (const parsers::ImportError& error) {
            const Outcome failed{Outcome::Is::runtimeError,
                                 std::string("(reviewed) ") + error.what()};
            if (bits == 0) {
                plain = failed;
                plainMendable = error.problem() == parsers::ImportError::Problem::unescapedText;
            } else if (bits == 16 && plain.is != Outcome::Is::commands && !plainMendable) {
                EXPECT_EQ(failed.text, plain.text) << path << ": mended where it cannot be";
            }
        }
    }
    return plain;
}

std::vector<int> everyCombination() {
    std::vector<int> combinations;
    for (int bits = 0; bits < allChoices; ++bits) {
        combinations.push_back(bits);
    }
    return combinations;
}

// What importing the file at `path` gave, as an outcome; its review is read with each of the
// combinations of choices.
Outcome import(Kind kind, const std::string& path,
               const std::vector<int>& combinations = everyCombination()) {
    models::DataModels models;
    try {
        if (kind == Kind::xml) {
            auto outcome =
                commands(data::joinTexts(parsers::XmlParser(models).parseXml(path)).commands);
            const Outcome review = reviewed(path, combinations);
            EXPECT_EQ(review.text, outcome.text) << path;
            return outcome;
        }
        parsers::CsvParser(models).parseCsv(path, parsers::CsvParserType::namesTranslation);
        // A names import gives no command lines; show what it installed instead.
        std::string pairs;
        for (const auto& entry : models.nameTranslations->entries()) {
            pairs += entry->discordName() + "=" + entry->inGameName() + "\n";
        }
        return commands(pairs);
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(reviewed(path, combinations).text, std::string("(reviewed) ") + error.what());
        return {Outcome::Is::invalidArgument, error.what()};
    } catch (const std::out_of_range& error) {
        EXPECT_EQ(reviewed(path, combinations).text, std::string("(reviewed) ") + error.what());
        return outOfRange(error.what());
    } catch (const std::logic_error& error) {
        if (kind == Kind::xml) {
            EXPECT_EQ(reviewed(path, combinations).text, std::string("(reviewed) ") + error.what());
        }
        return logicError(error.what());
    } catch (const std::runtime_error& error) {
        if (kind == Kind::xml) {
            EXPECT_EQ(reviewed(path, combinations).text, std::string("(reviewed) ") + error.what());
        }
        return runtimeError(error.what());
    }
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

std::string dkpHistory(const std::string& entries) {
    return "<dkphistory>\n" + entries + "</dkphistory>\n";
}

std::string historyEntry(const std::string& players, const std::string& dkp,
                         const std::string& leftOut = "") {
    std::string xml = "<historyentry>";
    if (leftOut != "playerstring") {
        xml += "<playerstring>" + players + "</playerstring>";
    }
    if (leftOut != "dkp") {
        xml += "<dkp>" + dkp + "</dkp>";
    }
    if (leftOut != "reason") {
        xml += "<reason>DKP Adjust</reason>";
    }
    return xml + "</historyentry>\n";
}

// A loot history of one record whose `field` holds `value`, or lacks `field` altogether.
std::string lootHistory(const std::string& field, const std::string& value, bool leaveOut) {
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"player", "x"}, {"itemname", "x"},  {"itemnumber", "1"}, {"zone", "x"},
        {"boss", "x"},   {"timestamp", "1"}, {"cost", "1"}};
    std::string xml = "<loothistory>\n<lootentry>";
    for (const auto& [name, text] : fields) {
        if (name == field && leaveOut) {
            continue;
        }
        xml += "<" + name + ">" + (name == field ? value : text) + "</" + name + ">";
    }
    return xml + "</lootentry>\n</loothistory>\n";
}

std::string nestedDeep(int depth) {
    std::string deep;
    for (int i = 0; i < depth; ++i) {
        deep += "<a>";
    }
    for (int i = 0; i < depth; ++i) {
        deep += "</a>";
    }
    return dkpHistory("<historyentry>" + deep + "</historyentry>\n");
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
        {"invalid UTF-8 passes through", Kind::xml, dkpHistory(historyEntry("\xff\xfe,\xc3", "1")),
         commands("!dkp [add] [\xff\xfe,\xc3] [1] [-] [DKP Adjust]\n")},
        {"nested 10,000 deep", Kind::xml, nestedDeep(10000),
         runtimeError("Malformed XML in file '{path}': XML_ELEMENT_DEPTH_EXCEEDED")},
        {"undefined entity is kept as written", Kind::xml,
         dkpHistory(historyEntry("&nosuch;,B", "1")),
         commands("!dkp [add] [&nosuch;,B] [1] [-] [DKP Adjust]\n")},
        {"huge DKP value", Kind::xml, dkpHistory(historyEntry("A", huge)),
         outOfRange("DKP value '" + huge + "' in 'dkp' on line 2 is out of range.")},
        {"huge per-player DKP value", Kind::xml, dkpHistory(historyEntry("A,B", "1," + huge)),
         outOfRange("DKP value '" + huge + "' in 'dkp' on line 2 is out of range.")},
        {"huge cost", Kind::xml, lootHistory("cost", huge, false),
         outOfRange("Loot cost '" + huge + "' in 'cost' on line 2 is out of range.")},
        {"huge item number", Kind::xml, lootHistory("itemnumber", huge, false),
         outOfRange("Loot item number '" + huge + "' in 'itemnumber' on line 2 is out of range.")},
        {"huge timestamp", Kind::xml, lootHistory("timestamp", huge, false),
         outOfRange("Loot timestamp '" + huge + "' in 'timestamp' on line 2 is out of range.")},
        {"a player name on a line of its own", Kind::xml,
         dkpHistory(historyEntry("A,\n!dkp [add] [A] [999] [-] [DKP Adjust]", "1")),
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
         commands(std::string("a\0b=\xff\n", 6))},
        {"CSV of garbage", Kind::csv, "\xfe\xff\r,\x01", commands("\xfe\xff=\xfe\xff\n=\x01\n")},
    };
    for (const char* element : {"playerstring", "dkp", "reason"}) {
        inputs.push_back({std::string("historyentry without ") + element, Kind::xml,
                          dkpHistory(historyEntry("A", "1", element)),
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

// Cut a real history anywhere: until the root is closed the reader must refuse it, and no cut
// may give some of the records as if they were all.
TEST(BadInput, TruncatedHistoriesNeverPassAsPartialSuccess) {
    for (const char* name : {"dkp_history.xml", "loot_history.xml"}) {
        const std::string whole = readFile(dataFile(name));
        const std::string expected = data::joinTexts([&] {
                                         models::DataModels models;
                                         return parsers::XmlParser(models).parseXml(dataFile(name));
                                     }())
                                         .commands;
        const std::size_t rootClosed =
            whole.rfind("</") + whole.substr(whole.rfind("</")).find('>') + 1;
        for (std::size_t cut = 0; cut < whole.size(); ++cut) {
            const TempFile file(whole.substr(0, cut), ".xml");
            // Every cut with and without every choice: the cuts are many.
            const Outcome outcome = import(Kind::xml, file.path(), {0, allChoices - 1});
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

}  // namespace
