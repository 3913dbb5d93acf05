/*
 * Tests the review of a parsed history. reviewHistory, checkHistory, keptCommands and
 * totalsPerName each take a Selection built from a History and Choices, which can hold a starting
 * time. warningLines turns the resulting Checks into ordered warning sentences. Histories are
 * written as XML, saved to a temporary file and read by XmlParser, so each check can name the file
 * line its record sits on. Any names translation lives in the DataModels used for parsing, and it
 * decides which names count as untranslated.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "exporter/data/JoinedTexts.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/review/NamesFileDoubt.h"
#include "exporter/review/Review.h"
#include "support/Choosing.h"
#include "support/HistoryXml.h"
#include "support/Names.h"
#include "support/TempFile.h"

namespace velto::brevane::brevaner::review {

// Lets gtest show a NameTotal in a failed comparison as its four fields.
void PrintTo(const NameTotal& total, std::ostream* out) {
    *out << "{" << total.name << ", " << total.lines << ", " << total.points << ", " << total.items
         << "}";
}

// Shows a left-out record as its line, its count of DKP values and its count of players.
void PrintTo(const LeftOutRecord& record, std::ostream* out) {
    *out << "{line " << record.line << ", " << record.values << ", " << record.players << "}";
}

}  // namespace velto::brevane::brevaner::review

namespace {

using namespace velto::brevane::brevaner;
using quilmere::test::TempFile;
using review::LeftOutRecord;
using review::NameTotal;

// Default Choices select all records, as the 8 of 8 records in the test on times show.
review::Review reviewOf(const data::History& history, const data::Choices& choices = {}) {
    return review::reviewHistory(review::Selection(history, choices));
}

review::Checks checksOf(const data::History& history, const data::Choices& choices = {}) {
    return review::checkHistory(review::Selection(history, choices));
}

std::string keptOf(const data::History& history, const data::Choices& choices = {}) {
    return review::keptCommands(review::Selection(history, choices));
}

std::vector<NameTotal> totalsOf(const data::History& history, const data::Choices& choices = {}) {
    return review::totalsPerName(review::Selection(history, choices));
}

// parseHistory reads a path, so the XML goes through a temporary file. The models carry any names
// translation.
data::History readHistory(const std::string& xml, models::DataModels& models) {
    const TempFile file(xml, ".xml");
    return parsers::XmlParser(models).parseHistory(file.path());
}

data::History readHistory(const std::string& xml) {
    // Models with no translation, so checks.untranslated stays empty.
    models::DataModels models;
    return readHistory(xml, models);
}

using quilmere::test::HistoryXml;
using quilmere::test::Record;

// A history entry, with a time when one is given.
Record entry(const std::string& players, const std::string& dkp, const std::string& timestamp = "",
             const std::string& reason = "On Time Bonus") {
    auto record = quilmere::test::dkpRecord(players, dkp, reason);
    // Records with no timestamp are needed to test the filter by time.
    if (!timestamp.empty()) {
        record.with("timestamp", timestamp);
    }
    return record;
}

// The records on lines of their own, so that a record's line in the file is its place among
// them plus one.
std::string history(HistoryXml xml, const std::vector<Record>& records) {
    for (const auto& record : records) {
        xml.add(record);
    }
    return xml.text();
}

std::string dkpHistory(const std::vector<Record>& records) {
    return history(HistoryXml::dkp(), records);
}

std::string lootHistory(const std::vector<Record>& records) {
    return history(HistoryXml::loot(), records);
}

Record loot(const std::string& player, const std::string& cost, const std::string& timestamp) {
    return quilmere::test::lootRecord(player, cost, timestamp);
}

TEST(Review, TheExampleHistoryWithItsNamesFile) {
    models::DataModels models;
    parsers::CsvParser(models).parseCsv(quilmere::test::dataFile("names.csv"),
                                        parsers::CsvParserType::namesTranslation);
    const auto history =
        parsers::XmlParser(models).parseHistory(quilmere::test::dataFile("dkp_history.xml"));
    const auto review = reviewOf(history);

    EXPECT_EQ(review.checks.untranslated, std::vector<std::string>{"Cëlia"});
    EXPECT_TRUE(review.checks.leftOut.empty());
    // The decay's percentage, read as points for nobody.
    EXPECT_EQ(review.checks.linesNamingNoPlayer, std::vector<std::size_t>{5});
    EXPECT_EQ(review.recordsInFile, 3u);
    EXPECT_EQ(review.records, 3u);
    EXPECT_EQ(review.checks.lines, 6u);
    EXPECT_EQ(review.earliest, std::int64_t{1700000000});
    EXPECT_EQ(review.latest, std::int64_t{1700000200});
    // Three records give six command lines. The totals come sorted by byte value, so "Cëlia" comes
    // before the lowercase names.
    EXPECT_EQ(review.totals,
              (std::vector<NameTotal>{
                  {"Cëlia", 2, 12, 0}, {"arven#1204", 2, -2, 0}, {"bobby#0042", 3, 11, 0}}));
    // One player and one line take the singular wordings.
    EXPECT_EQ(review::warningLines(review.checks, {}),
              (std::vector<std::string>{
                  "warning: no Discord name for 1 player: Cëlia",
                  "warning: command line 5 names no player (a decay's percentage, say)"}));
}

// The review reads; it never changes what the conversion gives.
TEST(Review, ReadingWithSourcesGivesTheSameLinesAndAccountsForEveryEntry) {
    // With a translation in use, the review must give the same lines as the plain conversion.
    auto models = quilmere::test::modelsWith({{"bobby#0042", "Bob"}});
    for (const char* name : {"dkp_history.xml", "loot_history.xml", "empty_dkp_history.xml",
                             "dkp_history_crlf_bom.xml"}) {
        const std::string path = quilmere::test::dataFile(name);
        const auto history = parsers::XmlParser(models).parseHistory(path);
        // parseXml gives the conversion without sources. The history's entries and the selection
        // with default choices must both join to the same text.
        const std::string plain = data::joinCommands(parsers::XmlParser(models).parseXml(path));
        EXPECT_EQ(keptOf(history), plain) << name;
        EXPECT_EQ(data::joinCommands(history.entries), plain) << name;
        std::size_t entries = 0;
        for (const auto& source : history.notes) {
            entries += source.entries;
        }
        // Each record's count of entries adds up to the number of command lines, so no line is
        // left without its record.
        EXPECT_EQ(entries, history.entries.size()) << name;
    }
}

TEST(Review, RecordsLeftOutAndLinesNamingNobody) {
    const auto history = readHistory(dkpHistory({
        entry("A,B,C", "10,20"),        // line 2: left out
        entry("A", "5,"),               // line 3: left out
        entry("A,B", ""),               // line 4: left out, no value at all
        entry("", "5"),                 // line 5: command line 1, nobody
        entry("A,B,C,", "1,2,3,-10%"),  // line 6: lines 2 to 5, the last nobody
        entry(" , ,", "3"),             // line 7: blanks are trimmed away: nobody
    }));
    const auto checks = checksOf(history);
    EXPECT_EQ(checks.leftOut, (std::vector<LeftOutRecord>{{2, 2, 3}, {3, 2, 1}, {4, 0, 2}}));
    EXPECT_EQ(checks.linesNamingNoPlayer, (std::vector<std::size_t>{1, 5, 6}));
    EXPECT_TRUE(checks.untranslated.empty());  // no translation in use
    EXPECT_EQ(review::warningLines(checks, {}),
              (std::vector<std::string>{
                  "warning: skipped the record on line 2: 2 DKP values for 3 players",
                  "warning: skipped the record on line 3: 2 DKP values for 1 player",
                  "warning: skipped the record on line 4: 0 DKP values for 2 players",
                  "warning: 3 command lines name no player (a decay's percentage, say): 1, 5, 6"}));
}

// Lines that name nobody are one finding, however many there are: the first ten by number,
// every number grouped as the faces write them.
TEST(Review, LinesNamingNobodyAreOneFinding) {
    const std::string said = "command lines name no player (a decay's percentage, say): ";
    // One line takes the singular form, and ten lines are all listed. Eleven show ten and "1
    // more". For 20,800 lines from 20,795, the numbers carry separators and the rest is 20,800 −
    // 10 = 20,790.
    for (const auto& [first, count, expected] :
         std::vector<std::tuple<std::size_t, std::size_t, std::string>>{
             {294, 1, "warning: command line 294 names no player (a decay's percentage, say)"},
             {1, 10, "warning: 10 " + said + "1, 2, 3, 4, 5, 6, 7, 8, 9, 10"},
             {1, 11, "warning: 11 " + said + "1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 1 more"},
             {20795, 20'800,
              "warning: 20,800 " + said +
                  "20,795, 20,796, 20,797, 20,798, 20,799, 20,800, 20,801, 20,802, 20,803, "
                  "20,804 and 20,790 more"}}) {
        review::Checks checks;
        // Consecutive command line numbers starting at first.
        for (std::size_t i = 0; i < count; ++i) {
            checks.linesNamingNoPlayer.push_back(first + i);
        }
        EXPECT_EQ(review::warningLines(checks, {}), std::vector<std::string>{expected});
    }
}

// What gives points to the wrong member or to nobody first, then what the bot reads otherwise
// than the game meant, then the rest, in the order the checks were built whatever their order.
TEST(Review, TheCheckPutsWhatChangesPointsFirst) {
    // The fields are set in an order unlike the expected output, so the order comes from
    // warningLines.
    review::Checks checks;
    checks.linesNamingNoPlayer = {3};
    checks.keptWithoutTimestamp = {9};
    checks.realmNames = {{"Bob-Stonemere", "Bob", false}};
    checks.addonReasons = {{1, 12'345}};
    checks.deleted = {{40, 2}};
    // Two of seven records found in w1.xml, as lines[2] reads.
    checks.copiedBefore = review::Checks::CopiedBeforeNote{2, 7, std::nullopt, "w1.xml"};
    checks.leftOut = {{12, 2, 3}};
    checks.untranslated = {"Cëlia"};
    const auto lines = review::warningLines(checks, {});
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "warning: no Discord name for 1 player: Cëlia");
    EXPECT_EQ(lines[1], "warning: skipped the record on line 12: 2 DKP values for 3 players");
    EXPECT_EQ(lines[2],
              "warning: 2 of 7 records were copied before (they are in w1.xml): left out");
    EXPECT_EQ(lines[3],
              "warning: the record on line 40 was deleted in game by the record on line 2");
    // Only the start of the sentence is compared, via rfind at position 0. The count 12,345 is
    // written with a separator.
    EXPECT_EQ(lines[4].rfind("warning: 12,345 records have the reason 'Pünktlichkeitsprämie'", 0),
              0u)
        << lines[4];
    EXPECT_EQ(lines[5],
              "warning: no Discord name for Bob-Stonemere, but the names translation has Bob");
    EXPECT_EQ(lines[6], "warning: command line 3 names no player (a decay's percentage, say)");
    EXPECT_EQ(lines[7], "warning: kept the record on line 9: it has no timestamp");
}

TEST(Review, UntranslatedNamesOnceInOrderOfFirstAppearance) {
    // Only A and B have Discord names. The empty player between them is not reported.
    auto models = quilmere::test::modelsWith({{"alice#1", "A"}, {"bob#2", "B"}});
    const auto history = readHistory(dkpHistory({
                                         entry("A,Zed,,B", "1"), entry("Yan,Zed,A", "1,2,3"),
                                         entry("Xi,Q", "1,2,3"),  // left out, still its names
                                     }),
                                     models);
    const auto checks = checksOf(history);
    // Each name appears once, in order of first appearance, and includes the names of the left-out
    // third record.
    EXPECT_EQ(checks.untranslated, (std::vector<std::string>{"Zed", "Yan", "Xi", "Q"}));
    EXPECT_EQ(review::warningLines(checks, {}).front(),
              "warning: no Discord name for 4 players: Zed, Yan, Xi, Q");

    // Told apart as they are read, not by what the line shows: Robert's Discord name is Bob,
    // and another player's in-game name Bob has no line.
    auto robert = quilmere::test::modelsWith({{"Bob", "Robert"}});
    const auto both = readHistory(dkpHistory({entry("Robert,Bob", "1")}), robert);
    // Robert translates to Bob, and the untranslated Bob stays Bob, so both show as "Bob".
    EXPECT_EQ(keptOf(both), "!dkp [add] [Bob,Bob] [1] [-] [On Time Bonus]\n");
    // Only the untranslated in-game Bob is reported.
    EXPECT_EQ(checksOf(both).untranslated, std::vector<std::string>{"Bob"});
}

TEST(Review, TotalsPerNameAsTheLinesNameThem) {
    const auto dkp = readHistory(dkpHistory({
        entry("B,A,", "10"),
        entry("A,B,C", "-5,3,-5"),
        entry("a, A", "-32768"),
        entry("A", "32767"),
    }));
    // Totals key on the names' exact text, so " A", "A" and "a" count apart. A's 10 − 5 + 32767 =
    // 32772 lies outside a 16-bit range, so the sum is held wider. A DKP history gives no items.
    EXPECT_EQ(totalsOf(dkp), (std::vector<NameTotal>{{" A", 1, -32768, 0},
                                                     {"A", 3, 10 - 5 + 32767, 0},
                                                     {"B", 2, 13, 0},
                                                     {"C", 1, -5, 0},
                                                     {"a", 1, -32768, 0}}));

    const auto lootRead =
        readHistory(lootHistory({loot("Ann", "-35", "100"), loot("Ben", "-120", "300"),
                                 loot("Ann", "15", "200"), loot("", "-1", "50")}));
    const auto review = reviewOf(lootRead);
    // Costs add to points and each loot record counts one item: Ann −35 + 15 = −20 over 2 items.
    EXPECT_EQ(review.totals, (std::vector<NameTotal>{{"Ann", 2, -20, 2}, {"Ben", 1, -120, 1}}));
    // The nameless fourth record names nobody and is left out of the totals. Its time of 50 still
    // sets earliest.
    EXPECT_EQ(review.checks.linesNamingNoPlayer, std::vector<std::size_t>{4});
    EXPECT_EQ(review.earliest, std::int64_t{50});
    EXPECT_EQ(review.latest, std::int64_t{300});
    // Tab-separated, with a header row, one row per total in the same order.
    EXPECT_EQ(review::summaryTable(review.totals),
              "name\tlines\tpoints\titems\nAnn\t2\t-20\t2\nBen\t1\t-120\t1\n");
}

TEST(Review, OnlyTheRecordsFromATimeOnAndThoseWithoutOne) {
    const auto history = readHistory(dkpHistory({
        entry("A", "1", "100"),        // line 2
        entry("B,C", "2,3", "200"),    // line 3: two lines
        entry("D", "4"),               // line 4: no timestamp
        entry("E", "5", "abc"),        // line 5: unreadable, so none
        entry("F,G", "6", "300"),      // line 6
        entry("", "7", "50"),          // line 7: nobody, but before the time
        entry("H,I,J", "1,2", "150"),  // line 8: left out, before the time
        entry("K,L,M", "1,2", "250"),  // line 9: left out, kept
    }));
    const data::Since since = 200;
    EXPECT_EQ(keptOf(history, quilmere::test::chosen({}, since)),
              "!dkp [add] [B] [2] [-] [On Time Bonus]\n"
              "!dkp [add] [C] [3] [-] [On Time Bonus]\n"
              "!dkp [add] [D] [4] [-] [On Time Bonus]\n"
              "!dkp [add] [E] [5] [-] [On Time Bonus]\n"
              "!dkp [add] [F,G] [6] [-] [On Time Bonus]\n");
    const auto review = reviewOf(history, quilmere::test::chosen({}, since));
    EXPECT_EQ(review.recordsInFile, 8u);
    EXPECT_EQ(review.records, 5u);
    EXPECT_EQ(review.checks.lines, 5u);
    // Records without a time set neither bound.
    EXPECT_EQ(review.earliest, std::int64_t{200});
    EXPECT_EQ(review.latest, std::int64_t{300});
    EXPECT_TRUE(review.checks.linesNamingNoPlayer.empty());
    EXPECT_EQ(review.checks.leftOut, (std::vector<LeftOutRecord>{{9, 2, 3}}));
    // Only given with a time, since only then can a record without one be kept or dropped.
    EXPECT_EQ(review.checks.keptWithoutTimestamp, (std::vector<std::uint32_t>{4, 5}));
    EXPECT_EQ(review::warningLines(review.checks, {}),
              (std::vector<std::string>{
                  "warning: skipped the record on line 9: 2 DKP values for 3 players",
                  "warning: kept the record on line 4: it has no timestamp",
                  "warning: kept the record on line 5: it has no timestamp"}));
    // B, C, D, E, F and G.
    EXPECT_EQ(review.totals.size(), 6u);

    // Without a time nothing is dropped and no record is named for its missing timestamp.
    const auto all = reviewOf(history);
    EXPECT_EQ(all.records, 8u);
    EXPECT_EQ(all.checks.lines, 7u);
    EXPECT_EQ(all.earliest, std::int64_t{50});
    EXPECT_TRUE(all.checks.keptWithoutTimestamp.empty());
    // A time after every record keeps only those without one.
    EXPECT_EQ(reviewOf(history, quilmere::test::chosen({}, 1000)).records, 2u);
}

TEST(Review, LootTimesAreTheRecordsOwnAndTheFilterAppliesToThem) {
    const auto history = readHistory(
        lootHistory({loot("Ann", "-35", "1700000300"), loot("Ben", "-120", "1700000400"),
                     loot("Cyd", "15", "18446744073709551615")}));
    // The add-on's seconds keep their 64 bits: the largest reads as -1, before any time.
    EXPECT_EQ(keptOf(history, quilmere::test::chosen({}, 1700000400)),
              "!dkp [add] [Ben] [-120] [7] [I]\n");
    EXPECT_EQ(reviewOf(history).earliest, std::int64_t{-1});
}

TEST(Review, EmptyHistory) {
    const auto review =
        reviewOf(readHistory("<dkphistory></dkphistory>"), quilmere::test::chosen({}, 5));
    EXPECT_EQ(review.records, 0u);
    EXPECT_EQ(review.checks.lines, 0u);
    // earliest is an empty optional when no record has a time.
    EXPECT_FALSE(review.earliest);
    EXPECT_TRUE(review.totals.empty());
    EXPECT_TRUE(review::warningLines(review.checks, {}).empty());
    // An empty table keeps its header row.
    EXPECT_EQ(review::summaryTable(review.totals), "name\tlines\tpoints\titems\n");
}

}  // namespace

namespace {

TEST(NamesFileDoubt, FilesThatDoNotLookLikeANamesTranslation) {
    using velto::brevane::brevaner::review::namesFileDoubt;
    // A file is doubted only when none of its lines holds a comma, blank or CRLF lines included. A
    // single line with no ending passes, and markup in a value is no reason for doubt.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"arven#1204,Árvën\nbobby#0042,Bob\n", std::nullopt},
        {"a,b", std::nullopt},
        {"Árvën\nBob\n", "none of its lines holds a comma"},
        {"\n\r\n", "none of its lines holds a comma"},
        {"a,<b>", std::nullopt},
    };
    for (const auto& [csv, doubt] : cases) {
        EXPECT_EQ(namesFileDoubt(csv), doubt) << csv;
    }
}

}  // namespace
