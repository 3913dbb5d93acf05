// The export as the add-on writes it: records deleted in game and their undos, reasons in the
// game's language, raiders of other realms, text it leaves unescaped, a names line without an
// in-game name and a node that is no record. Each finding and each mend against lines worked
// out by hand.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "exporter/models/DataModels.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/parsers/XmlParser.h"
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

// What a history gives with the officer's choices: its lines and its warnings.
struct Outcome {
    std::string lines;
    std::vector<std::string> warnings;
};

using data::Choice;
using Choose = data::Choices;
using quilmere::test::chosen;

Outcome convert(const std::string& path, const Choose& choose = {},
                const std::string& names = dataFile("names.csv")) {
    models::DataModels models;
    if (!names.empty()) {
        parsers::CsvParser(models).parseCsv(names, parsers::CsvParserType::namesTranslation);
    }
    const auto history = parsers::XmlParser(models).parseHistory(path, choose);
    const review::Selection selection(history, choose);
    return {review::keptCommands(selection),
            review::warningLines(review::checkHistory(selection), choose)};
}

Outcome convertText(const std::string& xml, const Choose& choose = {}) {
    const TempFile file(xml, ".xml");
    return convert(file.path(), choose, "");
}

Choose skipDeleted(data::Since since = {}) {
    return chosen({Choice::skipDeleted}, since);
}

using quilmere::test::HistoryXml;
using quilmere::test::Record;

// A DKP history entry of the add-on's shape, with what deleting it or with it left.
Record entry(const std::string& players, const std::string& dkp, std::int64_t time,
             const std::string& deletes = "", const std::string& deletedBy = "") {
    return quilmere::test::addonDkpRecord(players, dkp, time, "R")
        .with("deletes", deletes)
        .with("deletedby", deletedBy);
}

// The records on lines of their own: a record's line in the file is its place among them plus
// one.
std::string history(const std::vector<Record>& records) {
    HistoryXml xml = HistoryXml::dkp();
    for (const auto& record : records) {
        xml.add(record);
    }
    return xml.text();
}

TEST(AddonExport, ADeletedRecordAndItsUndo) {
    const std::string dkp = dataFile("addon_deleted_dkp.xml");
    const std::string award = "!dkp [add] [arven#1204,bobby#0042,Cëlia] [10] [-] [On Time Bonus]\n";
    const std::string undo = "!dkp [add] [arven#1204,bobby#0042,Cëlia] [-10] [-] [unknown]\n";
    const std::string bob = "!dkp [add] [bobby#0042] [5] [-] [DKP Adjust]\n";
    // Both go to the bot unless asked; the deleted record is named with its undo.
    EXPECT_EQ(convert(dkp).lines, undo + bob + award);
    EXPECT_EQ(convert(dkp).warnings,
              (std::vector<std::string>{
                  "warning: no Discord name for 1 player: Cëlia",
                  "warning: the record on line 18 was deleted in game by the record on line 2"}));
    // Skipped, the two go together; what else was awarded stays.
    EXPECT_EQ(convert(dkp, skipDeleted()).lines, bob);
    EXPECT_EQ(convert(dkp, skipDeleted()).warnings,
              std::vector<std::string>{"warning: skipped the record on line 18 and its undo on "
                                       "line 2: deleted in game"});
    // Cut between them, only the undo goes: its record was pasted before.
    for (const auto& choose : {chosen({}, 1700000300), skipDeleted(1700000300)}) {
        const auto cut = convert(dkp, choose);
        EXPECT_EQ(cut.lines, undo);
        EXPECT_EQ(cut.warnings.back(),
                  "warning: the record on line 2 undoes a record that is not among these "
                  "records: kept");
    }

    // A decay: its values negated, its percentage as it was.
    const std::string decay = dataFile("addon_deleted_decay.xml");
    // What the bot reads wrongly comes before what it takes as it is.
    EXPECT_EQ(convert(decay).warnings,
              (std::vector<std::string>{
                  "warning: no Discord name for 1 player: Cëlia",
                  "warning: the record on line 10 was deleted in game by the record on line 2",
                  "warning: 2 command lines name no player (a decay's percentage, say): 4, 8"}));
    EXPECT_EQ(convert(decay, skipDeleted()).lines, "");
}

TEST(AddonExport, DeletedAndReassignedLoot) {
    EXPECT_EQ(convert(dataFile("addon_deleted_loot.xml"), skipDeleted()).lines,
              "!dkp [add] [Cëlia] [-15] [2] [Tome of Ash]\n");
    // Given to Cëlia instead: the undo two seconds before the new record, which stays.
    const auto reassigned = convert(dataFile("addon_reassigned_item.xml"), skipDeleted());
    EXPECT_EQ(reassigned.lines, "!dkp [add] [Cëlia] [-35] [19436] [Cloak of Embers, Lesser]\n");
    EXPECT_EQ(reassigned.warnings.back(),
              "warning: skipped the record on line 24 and its undo on line 13: deleted in game");
    // The undo of a record older than the export stays, whatever is chosen.
    const auto lone = convert(dataFile("addon_lone_undo.xml"), skipDeleted());
    EXPECT_EQ(lone.lines,
              "!dkp [add] [bobby#0042] [5] [-] [DKP Adjust]\n"
              "!dkp [add] [arven#1204,Cëlia] [-20] [-] [unknown]\n");
    EXPECT_EQ(lone.warnings.back(),
              "warning: the record on line 10 undoes a record that is not among these records: "
              "kept");
}

// What does not pair is named and kept: leaving out one half would change the points.
// The time of an undo's index is what follows its last dash: an officer's name may hold dashes
// of its own (a realm, a double name), and the pair is found all the same.
TEST(AddonExport, AnOfficersNameWithDashesStillPairsTheUndo) {
    for (const std::string officer : {"Mae-Stonemere", "Jean-Luc-Argent", "-"}) {
        const std::string xml =
            history({entry("A,B", "10", 100, "", officer + "-500"),
                     entry("A,B", "-10", 500, officer + "-100"), entry("C", "3", 700)});
        const auto skipped = convertText(xml, skipDeleted());
        EXPECT_EQ(skipped.lines, "!dkp [add] [C] [3] [-] [unknown]\n") << officer;
        EXPECT_EQ(skipped.warnings,
                  std::vector<std::string>{"warning: skipped the record on line 2 and its undo on "
                                           "line 3: deleted in game"})
            << officer;
    }
}

TEST(AddonExport, DeletionsThatDoNotPairAreKept) {
    struct Case {
        const char* what;
        std::vector<Record> entries;
        std::vector<std::string> warnings;
    };
    const std::string deleted =
        "warning: the record on line 2 was deleted in game, but no record "
        "among these undoes it: kept";
    const std::string lone =
        "warning: the record on line 3 undoes a record that is not among "
        "these records: kept";
    const std::vector<Case> cases = {
        {"an index of an older add-on, a counter",
         {entry("A,B", "10", 100, "", "Maera-305"), entry("A,B", "-10", 500, "Maera-100")},
         {deleted, lone}},
        {"an index without a dash",
         {entry("A,B", "10", 100, "", "Maera"), entry("A,B", "-10", 500, "Maera-100")},
         {deleted, lone}},
        {"a number past 64 bits",
         {entry("A,B", "10", 100, "", "Maera-99999999999999999999"),
          entry("A,B", "-10", 500, "Maera-100")},
         {deleted, lone}},
        {"an undo that does not negate it",
         {entry("A,B", "10", 100, "", "Maera-500"), entry("A,B", "-9", 500, "Maera-100")},
         {deleted, lone}},
        {"an undo of other players",
         {entry("A,B", "10", 100, "", "Maera-500"), entry("A,C", "-10", 500, "Maera-100")},
         {deleted, lone}},
        {"an index of no record of the file",
         {entry("A,B", "10", 100, "", "Maera-700"), entry("C", "1", 500)},
         {deleted}},
        {"an undo of an undo",
         {entry("A", "10", 100, "", "Maera-500"), entry("A", "-10", 500, "Maera-100", "Maera-900"),
          entry("A", "10", 900, "Maera-500")},
         {"warning: the record on line 2 was deleted in game by the record on line 3, which was "
          "deleted in game by the record on line 4: all three kept"}},
        {"a chain of four, in any order in the file",
         {entry("A", "-10", 500, "Maera-100", "Maera-900"), entry("A", "10", 100, "", "Maera-500"),
          entry("A", "-10", 1300, "Maera-900"), entry("A", "10", 900, "Maera-500", "Maera-1300")},
         {"warning: the record on line 3 was deleted in game by the record on line 2, which was "
          "deleted in game by the record on line 5, which was deleted in game by the record on "
          "line 4: all four kept"}},
        {"an undo of an undo of a record older than the export",
         {entry("A", "-10", 500, "Maera-100", "Maera-900"), entry("A", "10", 900, "Maera-500")},
         {"warning: the record on line 2 undoes a record that is not among these records and was "
          "deleted in game by the record on line 3: both kept"}},
        {"a chain whose last undo was deleted by a record older than the export",
         {entry("A", "10", 100, "", "Maera-500"), entry("A", "-10", 500, "Maera-100", "Maera-900")},
         {"warning: the record on line 2 was deleted in game by the record on line 3, which was "
          "deleted in game by a record that is not among these: both kept"}},
    };
    for (const auto& c : cases) {
        const std::string xml = history(c.entries);
        const auto plain = convertText(xml);
        const auto skipped = convertText(xml, skipDeleted());
        EXPECT_EQ(skipped.lines, plain.lines) << c.what;
        EXPECT_EQ(skipped.warnings, c.warnings) << c.what;
    }

    // Two undos of one record: the nearer pairs with it, the other stays.
    const auto twice = convertText(
        history({entry("A", "-10", 500, "Maera-100"), entry("A", "-10", 500, "Maera-100"),
                 entry("A", "10", 100, "", "Maera-500")}),
        skipDeleted());
    EXPECT_EQ(twice.lines, "!dkp [add] [A] [-10] [-] [unknown]\n");
    EXPECT_EQ(twice.warnings,
              (std::vector<std::string>{"warning: skipped the record on line 4 and its undo on "
                                        "line 3: deleted in game",
                                        "warning: the record on line 2 undoes a record that is "
                                        "not among these records: kept"}));
}

// Whatever the file holds, leaving out the deleted records changes no name's points: what is
// left out comes in pairs that cancel.
TEST(AddonExport, SkippingDeletedRecordsChangesNoPoints) {
    for (const char* name :
         {"addon_deleted_dkp.xml", "addon_deleted_decay.xml", "addon_deleted_loot.xml",
          "addon_reassigned_item.xml", "addon_lone_undo.xml", "dkp_history.xml"}) {
        models::DataModels models;
        const auto read = parsers::XmlParser(models).parseHistory(dataFile(name));
        std::map<std::string, std::int64_t> plain;
        for (const auto& total : review::totalsPerName(review::Selection(read, {}))) {
            if (total.points != 0) {
                plain[total.name] = total.points;
            }
        }
        std::map<std::string, std::int64_t> skipped;
        for (const auto& total : review::totalsPerName(review::Selection(read, skipDeleted()))) {
            if (total.points != 0) {
                skipped[total.name] = total.points;
            }
        }
        EXPECT_EQ(skipped, plain) << name;
    }
}

TEST(AddonExport, ReasonsInTheGamesLanguage) {
    const std::string path = dataFile("addon_translated_reasons.xml");
    const auto plain = convert(path);
    // A line for each text, in the order they come, then the decays' percentages, which name
    // nobody, in one.
    ASSERT_EQ(plain.warnings.size(), 21u + 1);
    EXPECT_EQ(plain.warnings[0],
              "warning: 2 records have the reason 'Pünktlichkeitsprämie', the add-on's German for "
              "'On Time Bonus': the bot reads it as unknown");
    EXPECT_EQ(plain.warnings[1],
              "warning: 1 record has the reason 'Wöchentlicher Zerfall', the add-on's German for "
              "'Weekly Decay': the bot reads it as unknown");
    EXPECT_EQ(plain.warnings.back(),
              "warning: 7 command lines name no player (a decay's percentage, say): 5, 10, 15, 20, "
              "25, 30, 35");
    EXPECT_EQ(plain.warnings[20],
              "warning: 1 record has the reason 'DKP 조정', the add-on's Korean for 'DKP Adjust': "
              "the bot reads it as unknown");
    EXPECT_EQ(plain.lines.find("[On Time Bonus]"), std::string::npos);

    const auto translated = convert(path, chosen({Choice::translateReasons}));
    EXPECT_EQ(translated.warnings.size(), 1u);  // the lines naming nobody alone
    // Every record of the table reads as the reason it stands for; other texts stay unknown.
    std::map<std::string, int> reasons;
    for (std::size_t at = 0; (at = translated.lines.find("[-] [", at)) != std::string::npos;) {
        const std::size_t end = translated.lines.find(']', at + 5);
        ++reasons[translated.lines.substr(at + 5, end - at - 5)];
        at = end;
    }
    EXPECT_EQ(
        reasons,
        (std::map<std::string, int>{
            {"On Time Bonus", 8}, {"Weekly Decay", 7 * 3}, {"DKP Adjust", 7}, {"unknown", 1}}));
}

// One export holds the texts of the versions its officers ran: each is named and read alike, a
// zone whose name holds ": " stays a zone.
TEST(AddonExport, ReasonsOfEveryVersionOfTheAddOn) {
    const std::string path = dataFile("addon_reasons_of_later_versions.xml");
    const auto plain = convert(path);
    ASSERT_FALSE(plain.warnings.empty());
    EXPECT_EQ(plain.warnings.back(),
              "warning: 2 command lines name no player (a decay's percentage, say): 7, 11");
    const std::vector<std::string> named(plain.warnings.begin(), plain.warnings.end() - 1);
    const auto said = [](const char* records, const char* text, const char* language,
                         const char* reason) {
        return fmt::format(
            "warning: {} the reason '{}', the add-on's {} for '{}': the bot reads "
            "it as unknown",
            records, text, language, reason);
    };
    EXPECT_EQ(named, (std::vector<std::string>{
                         said("2 records have", "Pünktlicher Bonus", "German", "On Time Bonus"),
                         said("1 record has", "Pünktlichkeitsprämie", "German", "On Time Bonus"),
                         said("1 record has", "Prime 'À l'heure'", "French", "On Time Bonus"),
                         said("1 record has", "Déclin hebdomadaire", "French", "Weekly Decay"),
                         said("1 record has", "Ajustement DKP", "French", "DKP Adjust"),
                         said("1 record has", "Еженедельный распад", "Russian", "Weekly Decay"),
                         said("1 record has", "ДКП настроить", "Russian", "DKP Adjust"),
                         said("1 record has", "Поправить DKP", "Russian", "DKP Adjust")}))
        << plain.warnings.front();
    const auto translated = convert(path, chosen({Choice::translateReasons}));
    EXPECT_EQ(translated.lines,
              "!dkp [add] [arven#1204,bobby#0042] [10] [-] [On Time Bonus]\n"
              "!dkp [add] [arven#1204,bobby#0042] [10] [-] [On Time Bonus]\n"
              "!dkp [add] [arven#1204,bobby#0042] [10] [-] [On Time Bonus]\n"
              "!dkp [add] [arven#1204,bobby#0042] [10] [-] [On Time Bonus]\n"
              "!dkp [add] [arven#1204] [-3] [-] [Weekly Decay]\n"
              "!dkp [add] [bobby#0042] [-1] [-] [Weekly Decay]\n"
              "!dkp [add] [] [-10] [-] [Weekly Decay]\n"
              "!dkp [add] [arven#1204,bobby#0042] [5] [-] [DKP Adjust]\n"
              "!dkp [add] [arven#1204] [-3] [-] [Weekly Decay]\n"
              "!dkp [add] [bobby#0042] [-1] [-] [Weekly Decay]\n"
              "!dkp [add] [] [-10] [-] [Weekly Decay]\n"
              "!dkp [add] [arven#1204,bobby#0042] [5] [-] [DKP Adjust]\n"
              "!dkp [add] [arven#1204,bobby#0042] [5] [-] [DKP Adjust]\n"
              "!dkp [add] [arven#1204,bobby#0042] [20] [-] [unknown]\n");
}

TEST(AddonExport, RaidersOfOtherRealms) {
    const std::string path = dataFile("addon_realm_names.xml");
    const auto plain = convert(path);
    EXPECT_EQ(plain.warnings,
              (std::vector<std::string>{
                  "warning: no Discord name for 4 players: Zed-Stonemere, Cëlia, "
                  "bobby#0042-Stonemere, -Stonemere",
                  "warning: no Discord name for Bob-Stonemere, but the names translation has Bob",
                  "warning: no Discord name for Árvën-Vel-Aran, but the names translation has "
                  "Árvën",
                  "warning: no Discord name for Bob-, but the names translation has Bob"}));
    // The name before the first dash, for the names not found whole; but never a name whose
    // record names that name too: Bob-Stonemere beside Bob is another character.
    const auto stripped = convert(path, chosen({Choice::stripRealms}));
    EXPECT_EQ(stripped.lines,
              "!dkp [add] [Bob-Stonemere,arven#1204,bobby#0042,Zed-Stonemere,Cëlia] [10] [-] "
              "[On Time Bonus]\n"
              "!dkp [add] [bobby#0042-Stonemere,-Stonemere,bobby#0042] [5] [-] [DKP Adjust]\n");
    EXPECT_EQ(stripped.warnings,
              (std::vector<std::string>{plain.warnings.front(),
                                        "warning: no Discord name for Bob-Stonemere: the same "
                                        "record names Bob, so it is not looked up as Bob"}));

    // A name found whole is never cut.
    const TempFile names("whole#1,Bob-Stonemere\nbob#2,Bob\n", ".csv");
    EXPECT_EQ(convert(path, chosen({Choice::stripRealms}), names.path())
                  .lines.rfind("!dkp [add] [whole#1,Árvën-Vel-Aran,bob#2,", 0),
              0u);
}

TEST(AddonExport, NamesThatDifferOnlyInAccentsOrCaseArePointedAtNeverTaken) {
    const TempFile names("celia#7,Cëlia\nbob#2,Bôb-Realm\nzed#3,ZED\n", ".csv");
    const std::string xml = history({entry("Celia,cËlia,Bob,zed,Bôb,Cëlia", "4", 1700000000)});
    const TempFile file(xml, ".xml");
    const auto read = convert(file.path(), {}, names.path());
    EXPECT_EQ(read.lines, "!dkp [add] [Celia,cËlia,Bob,zed,Bôb,celia#7] [4] [-] [unknown]\n");
    EXPECT_EQ(read.warnings,
              (std::vector<std::string>{
                  "warning: no Discord name for 2 players: Bob, Bôb",
                  "warning: no Discord name for Celia, but the names translation has Cëlia",
                  "warning: no Discord name for cËlia, but the names translation has Cëlia",
                  "warning: no Discord name for zed, but the names translation has ZED"}));
}

TEST(AddonExport, OneMemberTwiceInALineIsNamed) {
    // An alt and its main, and a name the add-on listed twice; a per-player value puts them in
    // lines of their own, which name nobody twice.
    const TempFile names("bobby#0042,Bob\nbobby#0042,Bobalt\narven#1204,Árvën\n", ".csv");
    const std::string xml = history({entry("Árvën,Bob,Bobalt,Árvën,Árvën", "5", 1700000100),
                                     entry("Bob,Bobalt", "5,6", 1700000000)});
    const TempFile file(xml, ".xml");
    const auto read = convert(file.path(), {}, names.path());
    EXPECT_EQ(
        read.lines,
        "!dkp [add] [arven#1204,bobby#0042,bobby#0042,arven#1204,arven#1204] [5] [-] [unknown]\n"
        "!dkp [add] [bobby#0042] [5] [-] [unknown]\n"
        "!dkp [add] [bobby#0042] [6] [-] [unknown]\n");
    EXPECT_EQ(read.warnings,
              (std::vector<std::string>{
                  "warning: command line 1 names arven#1204 3 times: Árvën, Árvën and Árvën",
                  "warning: command line 1 names bobby#0042 twice: Bob and Bobalt"}));
}

// What a paste broke, or a file chosen in place of the history, said as it is; the reader's own
// message stays as it was, for scripts.
TEST(AddonExport, FilesThatAreNoSingleHistorySayWhatTheyAre) {
    const struct {
        const char* file;
        const char* sentence;
        const char* message;
    } cases[] = {
        {"broken_three_exports.xml",
         "dkp.xml holds 3 DKP histories one after another, from lines 1, 19 and 37: convert the "
         "newest export alone.",
         "second top-level element 'dkphistory' at line 19."},
        {"broken_two_roots.xml",
         "dkp.xml holds 2 histories one after another, from lines 1 and 8: convert the newest "
         "export alone.",
         "second top-level element 'loothistory' at line 8."},
        {"addon_standings_table.xml",
         "dkp.xml is the add-on's standings table, not a history: export the DKP history or the "
         "loot history.",
         "No parser for XML of type 'dkptable'"},
        {"broken_text_after_end.xml",
         "dkp.xml has text after the end of its history, on line 27: 'www'.",
         "XML_ERROR_PARSING_TEXT at line 27."},
        {"broken_truncated.xml",
         "dkp.xml ends before its history does, on line 9: the export was not copied whole.",
         "XML_ERROR_PARSING at line 1."},
    };
    for (const auto& c : cases) {
        models::DataModels models;
        try {
            parsers::XmlParser(models).parseHistory(dataFile(c.file));
            ADD_FAILURE() << c.file << " read";
        } catch (const parsers::ImportError& error) {
            EXPECT_EQ(review::failureSentence(error, "dkp.xml", review::FileKind::history),
                      c.sentence);
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// Text pasted after the end of a history is left out with the choice, and said so; a history
// cut short is never read as far as it goes, with the choice or without it.
TEST(AddonExport, TextAfterTheEndIsLeftOutOnlyWhenChosen) {
    const std::string history = readFile(dataFile("dkp_history.xml"));
    const auto whole = convert(dataFile("dkp_history.xml"));
    const auto left = convert(dataFile("broken_text_after_end.xml"), chosen({Choice::repairText}));
    EXPECT_EQ(left.lines, whole.lines);
    ASSERT_FALSE(left.warnings.empty());
    EXPECT_EQ(left.warnings.back(),
              "warning: left out 'www' after the end of the history on line 27");

    const std::string unescaped = readFile(dataFile("addon_less_than_three.xml"));
    const struct {
        std::string text;
        const char* said;    // the sentence without the choice
        std::string readAs;  // what the choice reads as, or "" for no reading at all
    } cases[] = {
        // A long line of chat pasted after it: its start quoted, cut at a character's start.
        {history + "\n\n  Danke für den Raid heute Abend, bis Donnerstag, Leute! 🎉\n",
         "has text after the end of its history, on line 29: 'Danke für den Raid heute Abend, bis "
         "Don…'.",
         history},
        // A '<' left unescaped before the text: the first fault is named, the choice mends both.
        {unescaped + "www", "The reason on line 14 of", unescaped},
        // Another history after some text is no text to leave out.
        {history + "www\n" + history,
         "holds 2 DKP histories one after another, from lines 1 and 28:", ""},
        // Cut inside a record, and cut inside its end tag.
        {history.substr(0, 300), "ends before its history does, on line 11:", ""},
        {history.substr(0, history.size() - 3), "ends before its history does, on line 26:", ""},
    };
    for (const auto& c : cases) {
        for (const bool repair : {false, true}) {
            models::DataModels models;
            data::Choices choices;
            choices.chosen.set(Choice::repairText, repair);
            try {
                const auto read =
                    parsers::XmlParser(models).parseHistoryText(c.text, "dkp.xml", choices);
                EXPECT_TRUE(repair) << c.said;
                ASSERT_FALSE(c.readAs.empty()) << c.said;
                const auto alone =
                    parsers::XmlParser(models).parseHistoryText(c.readAs, "dkp.xml", choices);
                EXPECT_EQ(review::keptCommands(review::Selection(read, choices)),
                          review::keptCommands(review::Selection(alone, choices)));
            } catch (const parsers::ImportError& error) {
                EXPECT_TRUE(!repair || c.readAs.empty()) << c.said << error.what();
                EXPECT_NE(review::failureSentence(error, "dkp.xml", review::FileKind::history)
                              .find(c.said),
                          std::string::npos)
                    << review::failureSentence(error, "dkp.xml", review::FileKind::history);
            }
        }
    }
}

TEST(AddonExport, TextTheAddOnLeftUnescaped) {
    const std::string three = dataFile("addon_less_than_three.xml");
    models::DataModels models;
    try {
        parsers::XmlParser(models).parseHistory(three);
        ADD_FAILURE() << "read without the choice";
    } catch (const parsers::ImportError& error) {
        EXPECT_EQ(error.problem(), parsers::ImportError::Problem::unescapedText);
        // The reader's message as it always was, and the plain sentence before it.
        EXPECT_EQ(std::string(error.what()),
                  "Malformed XML in file '" + three + "': XML_ERROR_PARSING at line 14.");
        EXPECT_EQ(review::failureSentence(error, "dkp.xml", review::FileKind::history),
                  "The reason on line 14 of dkp.xml holds a '<' that the add-on did not escape.");
    }
    const auto repaired = convert(three, chosen({Choice::repairText}));
    EXPECT_EQ(repaired.lines,
              "!dkp [add] [bobby#0042] [5] [-] [DKP Adjust]\n"
              "!dkp [add] [arven#1204,bobby#0042] [3] [-] [unknown]\n");
    EXPECT_EQ(repaired.warnings,
              std::vector<std::string>{"warning: repaired line 14: a '<' in the reason taken as "
                                       "text"});
    // A guild's name in angle brackets looks like a tag, and is text all the same.
    const auto guild = convert(dataFile("addon_guild_in_reason.xml"), chosen({Choice::repairText}));
    EXPECT_EQ(guild.lines, "!dkp [add] [arven#1204,Cëlia] [4] [-] [unknown]\n");
    // A bare '&' reads as it always did, and the choice changes nothing in a file read whole.
    EXPECT_EQ(convert(dataFile("dkp_history.xml"), chosen({Choice::repairText})).lines,
              convert(dataFile("dkp_history.xml")).lines);
}

TEST(AddonExport, ANamesLineWithoutAnInGameNameIsNotUsed) {
    models::DataModels models;
    const auto names = parsers::CsvParser(models).importCsv(
        dataFile("names_without_in_game_name.csv"), parsers::CsvParserType::namesTranslation);
    EXPECT_EQ(names.entries.size(), 3u);
    EXPECT_EQ(names.names, 2u);
    EXPECT_EQ(
        review::namesFindings(names),
        std::vector<std::string>{"line 4 of the names translation has no in-game name: not used"});
    // The trailing empty player stays empty: it collects no one's points.
    const auto read = parsers::XmlParser(models).parseHistory(dataFile("dkp_history.xml"));
    const review::Selection selection(read, {});
    EXPECT_EQ(review::keptCommands(selection).rfind(
                  "!dkp [add] [arven#1204,bobby#0042,Cëlia] [10] [-] [On Time Bonus]\n", 0),
              0u);
    EXPECT_EQ(review::warningLines(review::checkHistory(selection), {}).back(),
              "warning: command line 5 names no player (a decay's percentage, say)");
}

TEST(AddonExport, ReadingThatStoppedAtANodeThatIsNoRecord) {
    const auto stopped = convert(dataFile("addon_comment_between_records.xml"));
    EXPECT_EQ(stopped.lines, "!dkp [add] [bobby#0042] [5] [-] [DKP Adjust]\n");
    EXPECT_EQ(stopped.warnings,
              std::vector<std::string>{"warning: reading stopped at line 10, which holds no "
                                       "record: the records after it were not converted"});
    // Nothing to say of a node after the last record.
    EXPECT_TRUE(
        convertText(HistoryXml::dkp().add(entry("A", "1", 1)).addText("<!-- end -->").text())
            .warnings.empty());
}

TEST(AddonExport, LinesThatNameNoPlayerLeftOut) {
    const auto skipped = convert(dataFile("dkp_history.xml"), chosen({Choice::skipEmpty}));
    EXPECT_EQ(skipped.lines,
              "!dkp [add] [arven#1204,bobby#0042,Cëlia] [10] [-] [On Time Bonus]\n"
              "!dkp [add] [arven#1204] [-12] [-] [Weekly Decay]\n"
              "!dkp [add] [bobby#0042] [-4] [-] [Weekly Decay]\n"
              "!dkp [add] [Cëlia] [2] [-] [Weekly Decay]\n"
              "!dkp [add] [bobby#0042] [5] [-] [unknown]\n");
    EXPECT_EQ(skipped.warnings,
              (std::vector<std::string>{"warning: no Discord name for 1 player: Cëlia",
                                        "warning: skipped 1 command line that names no player"}));
}

// Each mend is offered where its finding is, chosen or not.
TEST(AddonExport, TheMendsOfferedAreThoseThatChangeSomething) {
    const auto offers = [](const std::string& name, const Choose& choose) {
        models::DataModels models;
        parsers::CsvParser(models).parseCsv(dataFile("names.csv"),
                                            parsers::CsvParserType::namesTranslation);
        const auto read = parsers::XmlParser(models).parseHistory(dataFile(name), choose);
        const auto o = review::checkHistory(review::Selection(read, choose)).offers;
        return std::vector<bool>{o.has(Choice::skipDeleted), o.has(Choice::translateReasons),
                                 o.has(Choice::stripRealms), o.has(Choice::skipEmpty)};
    };
    const Choose all = chosen({Choice::skipDeleted, Choice::translateReasons, Choice::stripRealms,
                               Choice::skipEmpty, Choice::repairText});
    for (const auto& choose : {Choose{}, all}) {
        EXPECT_EQ(offers("addon_deleted_dkp.xml", choose),
                  (std::vector<bool>{true, false, false, false}));
        EXPECT_EQ(offers("addon_translated_reasons.xml", choose),
                  (std::vector<bool>{false, true, false, true}));
        EXPECT_EQ(offers("addon_realm_names.xml", choose),
                  (std::vector<bool>{false, false, true, false}));
        EXPECT_EQ(offers("loot_history.xml", choose),
                  (std::vector<bool>{false, false, false, false}));
    }
}

}  // namespace
