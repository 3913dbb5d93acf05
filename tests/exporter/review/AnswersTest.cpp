// What the page is handed for a history, held to what the library found in it: each field of
// the JSON against the review, the checks and the conversion read on their own.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "exporter/models/DataModels.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/review/Answers.h"
#include "exporter/review/ChoiceTable.h"
#include "exporter/review/Findings.h"
#include "exporter/review/PageSession.h"
#include "exporter/review/Review.h"
#include "exporter/review/Sentences.h"
#include "support/Choosing.h"
#include "support/TempFile.h"

namespace {

using namespace velto::brevane::brevaner;
using data::Choice;
using nlohmann::json;
using quilmere::test::dataFile;
using quilmere::test::readFile;

// The fixtures each of which some choice changes, and some that none changes.
const char* const fixtures[] = {"dkp_history.xml",
                                "loot_history.xml",
                                "addon_deleted_dkp.xml",
                                "addon_deleted_loot.xml",
                                "addon_deleted_decay.xml",
                                "addon_lone_undo.xml",
                                "addon_realm_names.xml",
                                "addon_translated_reasons.xml",
                                "addon_reasons_of_later_versions.xml",
                                "addon_less_than_three.xml",
                                "broken_text_after_end.xml"};

// What the library reads from a fixture with the names file and the choices, on its own.
struct Read {
    std::string lines;
    review::Review review;
    std::vector<review::Finding> found;
};

Read readAlone(const std::string& file, const data::Choices& choices) {
    models::DataModels models;
    parsers::CsvParser(models).parseCsv(dataFile("names.csv"),
                                        parsers::CsvParserType::namesTranslation);
    const auto history = parsers::XmlParser(models).parseHistory(dataFile(file), choices);
    const review::Selection selection(history, choices);
    auto review = review::reviewHistory(selection);
    auto found = review::findings(review.checks, choices, review::Form::full);
    return {review::keptCommands(selection), std::move(review), std::move(found)};
}

json pageAnswer(const std::string& file, const data::Choices& choices) {
    review::PageSession session;
    session.importNames("names.csv", readFile(dataFile("names.csv")));
    json answer = session.giveHistory(file, readFile(dataFile(file)));
    json change = json::object();
    for (const auto& row : review::choiceTable) {
        change[std::string(row.name)] = choices.has(row.choice);
    }
    return session.choose(change);
}

data::Choices only(std::optional<Choice> choice) {
    data::Choices choices;
    for (const auto& row : review::choiceTable) {
        choices.chosen.set(row.choice, false);
    }
    if (choice) {
        choices.chosen.set(*choice);
    }
    return choices;
}

// Every field the page shows says what the library found: the lines, the findings each with
// the choice that changes it, the offers by their own names and labels, the totals.
TEST(Answers, ThePagesJsonSaysWhatTheLibraryFound) {
    for (const char* file : fixtures) {
        for (const auto& row : review::choiceTable) {
            if (row.choice == Choice::repairText) {
                continue;  // read in the test below
            }
            const data::Choices choices = only(row.choice);
            const std::string what = std::string(file) + " with " + std::string(row.name);
            const json answer = pageAnswer(file, only(std::nullopt));
            if (answer.contains("failure")) {
                continue;  // a file the page refuses without a repair
            }
            const json chosen = pageAnswer(file, choices);
            ASSERT_TRUE(chosen.contains("history")) << what << chosen.dump();
            const json& history = chosen["history"];
            const Read alone = readAlone(file, choices);
            EXPECT_EQ(history["text"], alone.lines) << what;
            const json& page = history["review"];
            EXPECT_EQ(page["lines"], alone.review.checks.lines) << what;
            ASSERT_EQ(page["findings"].size(), alone.found.size()) << what;
            for (std::size_t i = 0; i < alone.found.size(); ++i) {
                EXPECT_EQ(page["findings"][i]["text"], review::asSentence(alone.found[i].text));
                EXPECT_EQ(page["findings"][i]["choice"],
                          alone.found[i].choice ? review::rowOf(*alone.found[i].choice).name : "")
                    << what << " " << alone.found[i].text;
            }
            std::set<std::string> offered;
            for (const auto& offer : page["offers"]) {
                const auto named = review::choiceNamed(offer["name"].get<std::string>());
                ASSERT_TRUE(named) << what << offer.dump();
                EXPECT_TRUE(alone.review.checks.offers.has(*named)) << what << offer.dump();
                EXPECT_EQ(offer["label"], review::rowOf(*named).label) << what;
                EXPECT_EQ(offer["chosen"].get<bool>(), choices.has(*named)) << what;
                offered.insert(offer["name"].get<std::string>());
            }
            for (const auto& each : review::choiceTable) {
                EXPECT_EQ(offered.count(std::string(each.name)) == 1,
                          alone.review.checks.offers.has(each.choice))
                    << what << " offers " << each.name;
            }
            ASSERT_EQ(page["totals"].size(), alone.review.totals.size()) << what;
            for (std::size_t i = 0; i < alone.review.totals.size(); ++i) {
                const auto& total = alone.review.totals[i];
                EXPECT_EQ(page["totals"][i],
                          json({total.name, total.lines, total.points, total.items}))
                    << what;
            }
        }
    }
}

// Each choice changes what it says it changes and nothing where it is not offered: with one
// choice alone the lines and findings are those without it, unless the check offers it.
TEST(Answers, EveryChoiceChangesNothingWhereItIsNotOffered) {
    for (const char* file : fixtures) {
        data::Choices none = only(std::nullopt);
        none.chosen.set(Choice::repairText);  // the broken fixtures are read at all
        const Read plain = readAlone(file, none);
        for (const auto& row : review::choiceTable) {
            if (row.choice == Choice::repairText) {
                continue;
            }
            data::Choices choices = none;
            choices.chosen.set(row.choice);
            const Read with = readAlone(file, choices);
            std::vector<std::string> before;
            std::vector<std::string> after;
            for (const auto& f : plain.found) {
                before.push_back(f.text);
            }
            for (const auto& f : with.found) {
                after.push_back(f.text);
            }
            const bool offered = plain.review.checks.offers.has(row.choice);
            EXPECT_EQ(with.lines == plain.lines && after == before, !offered)
                << file << " with " << row.name;
        }
    }
}

// The mends' own fixtures read without their choices, byte for byte as the add-on wrote them
// (names translated, nothing else): a mend that acted unchosen would show here.
TEST(Answers, NoMendActsUnlessChosen) {
    const struct {
        const char* file;
        const char* lines;
    } cases[] = {
        {"addon_realm_names.xml",
         "!dkp [add] [Bob-Stonemere,Árvën-Vel-Aran,bobby#0042,Zed-Stonemere,Cëlia] [10] [-] [On "
         "Time Bonus]\n"
         "!dkp [add] [bobby#0042-Stonemere,-Stonemere,Bob-] [5] [-] [DKP Adjust]\n"},
        {"addon_deleted_dkp.xml",
         "!dkp [add] [arven#1204,bobby#0042,Cëlia] [-10] [-] [unknown]\n"
         "!dkp [add] [bobby#0042] [5] [-] [DKP Adjust]\n"
         "!dkp [add] [arven#1204,bobby#0042,Cëlia] [10] [-] [On Time Bonus]\n"},
        {"addon_deleted_loot.xml",
         "!dkp [add] [bobby#0042] [120] [4321] [Ring of the Tide]\n"
         "!dkp [add] [Cëlia] [-15] [2] [Tome of Ash]\n"
         "!dkp [add] [bobby#0042] [-120] [4321] [Ring of the Tide]\n"},
        {"addon_lone_undo.xml",
         "!dkp [add] [bobby#0042] [5] [-] [DKP Adjust]\n"
         "!dkp [add] [arven#1204,Cëlia] [-20] [-] [unknown]\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readAlone(c.file, only(std::nullopt)).lines, c.lines) << c.file;
    }
    // Without the choice, a file that needs a repair is refused: never read as far as it goes.
    for (const char* file : {"addon_less_than_three.xml", "broken_text_after_end.xml"}) {
        EXPECT_THROW(readAlone(file, only(std::nullopt)), parsers::ImportError) << file;
    }
}

// What the page is told of a file it cannot read: the sentence, the reader's message, and a
// repair offered only where one reads the file, under the label that says what it does.
TEST(Answers, AFailureOffersTheRepairThatMendsIt) {
    const struct {
        const char* file;
        const char* label;
    } cases[] = {
        {"addon_less_than_three.xml", "Read '<' as text"},
        {"broken_text_after_end.xml", "Read the history alone"},
        {"broken_truncated.xml", ""},
        {"broken_three_exports.xml", ""},
        {"addon_standings_table.xml", ""},
    };
    for (const auto& c : cases) {
        review::PageSession session;
        const json answer = session.giveHistory(c.file, readFile(dataFile(c.file)));
        ASSERT_TRUE(answer.contains("failure")) << c.file;
        const json& failure = answer["failure"];
        models::DataModels models;
        try {
            parsers::XmlParser(models).parseHistory(dataFile(c.file));
            ADD_FAILURE() << c.file << " read";
        } catch (const parsers::ImportError& error) {
            EXPECT_EQ(failure["sentence"],
                      review::failureSentence(error, c.file, review::FileKind::history));
            EXPECT_NE(
                std::string(error.what()).find(failure["message"].get<std::string>().substr(0, 20)),
                std::string::npos);
        }
        EXPECT_EQ(failure["repairLabel"], c.label) << c.file;
        EXPECT_EQ(failure["repairable"], std::string(c.label) != "") << c.file;
        if (std::string(c.label) != "") {
            const json repaired = session.choose({{"repairText", true}});
            ASSERT_TRUE(repaired.contains("history")) << c.file << repaired.dump();
        }
    }
}

TEST(Answers, NumbersAreGroupedFromFiveDigits) {
    const struct {
        std::int64_t number;
        const char* written;
    } cases[] = {{0, "0"},
                 {1034, "1034"},
                 {-9999, "-9999"},
                 {20800, "20,800"},
                 {-12345, "-12,345"},
                 {145150, "145,150"},
                 {1000000, "1,000,000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(review::grouped(c.number), c.written);
    }
}

// Why the clipboard refused the lines: the name that is no UTF-8, on its command line.
TEST(Answers, TheClipboardsRefusalNamesWhatIsNoUtf8) {
    const std::string refused = "The command lines could not be put in the clipboard";
    const std::string after = " is not UTF-8 (the history was not saved as UTF-8).";
    const struct {
        std::string lines;
        std::string sentence;
    } cases[] = {
        {"!dkp [add] [Bob] [1] [-] [R]\n", refused + "."},
        {"!dkp [add] [Bob] [1] [-] [R]\n!dkp [add] [Ann,Ren\xe9,Bob] [1] [-] [R]\n",
         refused + ": 'Ren\xEF\xBF\xBD' on command line 2" + after},
        {"!dkp [add] [Bob] [1] [-] [Raid \xff\xfe night]\n",
         refused + ": 'Raid \xEF\xBF\xBD\xEF\xBF\xBD night' on command line 1" + after},
        // A character cut short at the end of the text.
        {"!dkp [add] [Ren\xc3", refused + ": 'Ren\xEF\xBF\xBD' on command line 1" + after},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(review::clipboardRefusalSentence(c.lines), c.sentence);
    }
}

}  // namespace
