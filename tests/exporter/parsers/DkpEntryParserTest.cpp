#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "exporter/data/DkpEntry.h"
#include "exporter/parsers/DkpEntryParser.h"
#include "support/Errors.h"
#include "support/HistoryText.h"
#include "support/HistoryXml.h"
#include "support/Names.h"

namespace {

using namespace velto::brevane::brevaner;
using models::DataModels;
using parsers::DkpEntryParser;

// One helper shared by every test; each call of parse, commands or error takes its records as
// text.
const quilmere::test::HistoryRecords<DkpEntryParser> dkpRecords("dkphistory");

using quilmere::test::Record;

// The default reason is a known one, so the expected commands keep it as written.
std::string entryXml(const std::string& players, const std::string& dkp,
                     const std::string& reason = "On Time Bonus") {
    return quilmere::test::dkpRecord(players, dkp, reason).line();
}

// A history entry with exactly these elements, in this order.
std::string entryWith(std::vector<std::pair<std::string, std::string>> elements) {
    // Unlike entryXml, elements may be left out, repeated or put in any order, which the
    // missing-element and ordering tests need.
    return Record("historyentry", std::move(elements)).line();
}

// The entry on the third line of the history, after a good one on the second.
std::string onLineThree(const std::string& entry) {
    std::string entries = "\n";
    entries += entryXml("A", "1");
    entries += '\n';
    entries += entry;
    return entries;
}

std::string command(const std::string& players, const std::string& value,
                    const std::string& reason = "On Time Bonus") {
    // The fourth field is always "-", and each command ends in its own "\n", so the output for
    // several groups is the concatenation of their commands.
    return "!dkp [add] [" + players + "] [" + value + "] [-] [" + reason + "]\n";
}

struct HistoryEntryCase {
    std::string players;
    std::string dkp;
    std::string commands;
};

TEST(DkpEntryParser, OneValueOrOneValuePerPlayer) {
    // One value applies to every player in one command; as many values as players group the
    // players by value, compared as numbers, so "7" and "07" share a group. Three players with two
    // values match neither form and give nothing. In the decay case the trailing comma adds a
    // fourth, empty player for "-10%", "-12.5" reads as -12, and a single value keeps the empty
    // name out of the joined list.
    const std::vector<HistoryEntryCase> cases = {
        {"A,B,C", "10", command("A,B,C", "10")},
        {"A,B,C", "10,20,10", command("A,C", "10") + command("B", "20")},
        // Groups come in the order in which their value first appears.
        {"A,B,C", "20,10,20", command("A,C", "20") + command("B", "10")},
        {"A,B", "7,07", command("A,B", "7")},
        {"A,B,C", "10,20", ""},
        {"A,,B", "5,6,7", command("A", "5") + command("", "6") + command("B", "7")},
        {"A,B", "5,,6", command("A", "5") + command("B", "6")},
        {"A", "5,", ""},
        {"", "", ""},
        {"", "5", command("", "5")},
        // The add-on's decay: a trailing comma after the players, the percentage after the values.
        {"A,B,C,", "-12.5,-4,2,-10%",
         command("A", "-12") + command("B", "-4") + command("C", "2") + command("", "-10")},
        {"A,B,C,", "7", command("A,B,C", "7")},
        {"A, B", "1", command("A, B", "1")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dkpRecords.commands(entryXml(c.players, c.dkp)), c.commands)
            << "players '" << c.players << "' dkp '" << c.dkp << "'";
    }
}

TEST(DkpEntryParser, PlayerListKeepsEmptyAndUntrimmedNames) {
    // The split list is kept as is: " B" keeps its space and the trailing comma leaves an empty
    // last name, which only disappears when the list is joined into a command.
    const auto entries = dkpRecords.parse(entryXml("A, B,", "7"));
    ASSERT_EQ(entries.size(), 1u);
    const auto& entry = dynamic_cast<const data::DkpEntry&>(*entries[0]);
    EXPECT_EQ(entry.players(), (std::vector<std::string>{"A", " B", ""}));
    EXPECT_EQ(entry.reason(), data::DkpEntryType::onTimeBonus);
}

TEST(DkpEntryParser, ValueTextsReadAsTheStandardConversionReadsThem) {
    // Values are read as a leading integer: whitespace and a sign may come first and reading stops
    // at the first other character, so "12abc" gives 12, "0x1A" gives 0 and "-12.5" gives -12;
    // -32768 and 32767 are the ends accepted.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {" -15", "-15"},  {"+3", "3"},          {"12abc", "12"},    {"0x1A", "0"},
        {"-12.5", "-12"}, {"-32768", "-32768"}, {"32767", "32767"}, {"\t\n9", "9"},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(dkpRecords.commands(entryXml("A", text)), command("A", value)) << text;
    }
}

// A bad value fails the whole parse, named with its element and its record's line. Keeping the
// low 16 bits would turn 40000 into -25536: a gain into a loss, so it is out of range too.
TEST(DkpEntryParser, BadValuesFailTheWholeParse) {
    // Both messages quote the value's text, the 'dkp' element and the tested record's line.
    const auto notANumber = [](const std::string& text) {
        return "DKP value '" + text + "' in 'dkp' on line 3 is not a number.";
    };
    const auto outOfRange = [](const std::string& text) {
        return "DKP value '" + text + "' in 'dkp' on line 3 is out of range.";
    };
    // The empty second value of "5,", letters, and "- 5", where the space after the sign leaves no
    // digits, are each not a number.
    const std::vector<std::pair<std::string, std::string>> invalid = {
        {onLineThree(entryXml("A,B", "5,")), notANumber("")},
        {onLineThree(entryXml("A", "abc")), notANumber("abc")},
        {onLineThree(entryXml("A", "- 5")), notANumber("- 5")},
    };
    for (const auto& [entries, message] : invalid) {
        EXPECT_EQ(dkpRecords.error<std::invalid_argument>(entries), message);
    }
    // Anything outside -32768..32767 is out of range however large, values past 64 bits included,
    // and one bad per-player value fails the record it is in.
    const std::vector<std::pair<std::string, std::string>> outside = {
        {onLineThree(entryXml("A", "40000")), outOfRange("40000")},
        {onLineThree(entryXml("A", "32768")), outOfRange("32768")},
        {onLineThree(entryXml("A", "-32769")), outOfRange("-32769")},
        {onLineThree(entryXml("A", "65536")), outOfRange("65536")},
        {onLineThree(entryXml("A", "2147483648")), outOfRange("2147483648")},
        {onLineThree(entryXml("A", "-99999999999999999999999")),
         outOfRange("-99999999999999999999999")},
        {onLineThree(entryXml("A,B", "1,40000")), outOfRange("40000")},
    };
    for (const auto& [entries, message] : outside) {
        EXPECT_EQ(dkpRecords.error<std::out_of_range>(entries), message);
    }
}

// The per-player groups of one history entry must not leak into the next; the ends of the
// 16-bit range have groups of their own.
TEST(DkpEntryParser, PerPlayerGroupsOfEveryEntryStartAfresh) {
    // In the first case D gets 2 in a group of its own although B had 2 in the record before; the
    // last two cases group the range's ends like any other value, A and C sharing 32767.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{entryXml("A,B,C", "1,2,1"), entryXml("D,E", "2,1")},
         command("A,C", "1") + command("B", "2") + command("D", "2") + command("E", "1")},
        {{entryXml("A,B", "5,6"), entryXml("C,D", "7,5"), entryXml("E,F,G", "6,7,5")},
         command("A", "5") + command("B", "6") + command("C", "7") + command("D", "5") +
             command("E", "6") + command("F", "7") + command("G", "5")},
        {{entryXml("A,B,C", "-32768,32767,-32767"), entryXml("D,E", "32767,-32768")},
         command("A", "-32768") + command("B", "32767") + command("C", "-32767") +
             command("D", "32767") + command("E", "-32768")},
        {{entryXml("A,B,C,D", "32767,-32768,32767,-32768"), entryXml("E,F", "-32768,-32768")},
         command("A,C", "32767") + command("B,D", "-32768") + command("E,F", "-32768")},
    };
    for (const auto& [entries, commands] : cases) {
        // The records are joined into one text so they are parsed in one walk.
        std::string xml;
        for (const auto& entry : entries) {
            xml += entry;
        }
        EXPECT_EQ(dkpRecords.commands(xml), commands) << xml;
    }
}

TEST(DkpEntryParser, TheWalkStopsAtTheFirstNodeThatIsNotAHistoryEntry) {
    const std::string one = entryXml("A", "1");
    // The comment node ends the walk after three records, so the fourth is never read; <other/>
    // ends it after one, leading text "x" before any, and empty text or a null node gives none.
    EXPECT_EQ(dkpRecords.parse(one + one + one + "<!-- c -->" + one).size(), 3u);
    EXPECT_EQ(dkpRecords.parse(one + "<other/>" + one).size(), 1u);
    EXPECT_EQ(dkpRecords.parse("x" + one).size(), 0u);
    EXPECT_EQ(dkpRecords.parse("").size(), 0u);
    EXPECT_EQ(DkpEntryParser(DataModels{}).parseXml(nullptr).size(), 0u);
}

TEST(DkpEntryParser, ChildElementsInAnyOrderAndExtraOnesIgnored) {
    // Of the two dkp elements the first, -3, is used; deletes, timestamp and deletedby are
    // ignored, and the trailing comma of the players leaves no empty name in the command.
    const std::string entry = entryWith({{"reason", "DKP Adjust"},
                                         {"deletes", ""},
                                         {"timestamp", "1"},
                                         {"dkp", "-3"},
                                         {"playerstring", "A,B,"},
                                         {"deletedby", ""},
                                         {"dkp", "99"}});
    EXPECT_EQ(dkpRecords.commands(entry), command("A,B", "-3", "DKP Adjust"));
}

TEST(DkpEntryParser, ReasonTextIsNotTrimmedAndUnknownReasonsStay) {
    // The reason must match a known text exactly: a trailing space or the unescaped "&" turns it
    // into "unknown", while "Weekly Decay" itself is kept.
    EXPECT_EQ(dkpRecords.commands(entryXml("A", "1", "Weekly Decay ")),
              command("A", "1", "unknown"));
    EXPECT_EQ(dkpRecords.commands(entryXml("A", "1", "Boss kill &amp; wipe")),
              command("A", "1", "unknown"));
    EXPECT_EQ(dkpRecords.commands(entryXml("A", "1", "Weekly Decay")),
              command("A", "1", "Weekly Decay"));
}

TEST(DkpEntryParser, MissingChildElementsNameTheElementAndLine) {
    // The last case shows the reason is still needed when players and values match in count.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {entryWith({{"dkp", "1"}, {"reason", "x"}}),
         "Missing element 'playerstring' in 'historyentry' on line 3."},
        {entryWith({{"playerstring", "A"}, {"reason", "x"}}),
         "Missing element 'dkp' in 'historyentry' on line 3."},
        {entryWith({{"playerstring", "A"}, {"dkp", "1"}}),
         "Missing element 'reason' in 'historyentry' on line 3."},
        {entryWith({{"playerstring", "A,B"}, {"dkp", "1,2"}}),
         "Missing element 'reason' in 'historyentry' on line 3."},
    };
    for (const auto& [entry, message] : cases) {
        EXPECT_EQ(dkpRecords.error<std::runtime_error>(onLineThree(entry)), message);
    }
}

// A line break inside a command line would make the rest of it a command of its own.
TEST(DkpEntryParser, LineBreaksInsideACommandLineAreRefused) {
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"A&#10;!dkp [add] [A] [500] [-] [DKP Adjust],B", "10"},
        {"A,B\nC", "10"},
        {"A,B&#13;C", "5,6"},  // in the group of its own value
        {"A&#13;&#10;,B", "10"},
    };
    for (const auto& [players, dkp] : refused) {
        EXPECT_EQ(dkpRecords.error<std::runtime_error>(onLineThree(entryXml(players, dkp))),
                  "Line break in element 'playerstring' in 'historyentry' on line 3.");
    }
    // Breaks and blanks at the end of a list are trimmed away when it is joined, as before.
    EXPECT_EQ(dkpRecords.commands(entryXml("A,B,\n      ", "10")), command("A,B", "10"));
    // A break right after the last name is trimmed too, with per-player values as well.
    EXPECT_EQ(dkpRecords.commands(entryXml("A,B&#13;", "5,6")),
              command("A", "5") + command("B", "6"));
}

TEST(DkpEntryParser, ReasonIsNeededOnlyWhenARecordIsBuilt) {
    // Three players with two values build no record, so the missing reason raises nothing and the
    // parse goes on to D.
    EXPECT_EQ(dkpRecords.commands(entryWith({{"playerstring", "A,B,C"}, {"dkp", "1,2"}}) +
                                  entryXml("D", "4")),
              command("D", "4"));
}

TEST(DkpEntryParser, ElementsWithoutTextCountAsEmpty) {
    // Empty elements, written out or self-closed, read as empty text: empty players and values
    // give no record, and an empty reason reads as unknown.
    EXPECT_EQ(dkpRecords.commands(entryXml("", "", "")), "");
    // An element closed in its own tag is as empty.
    EXPECT_EQ(dkpRecords.commands("<historyentry><playerstring/><dkp/><reason/></historyentry>"),
              "");
    EXPECT_EQ(dkpRecords.commands(entryXml("A", "2", "")), command("A", "2", "unknown"));
    // No value against two players: neither form, so no record.
    EXPECT_EQ(dkpRecords.commands(entryWith({{"playerstring", "A,B"}, {"dkp", ""}})), "");
}

TEST(DkpEntryParser, PlayerNamesAreTranslated) {
    // Only names with a translation change, in either form; the values still decide the groups, so
    // B, untranslated, stays alone with 2.
    const auto models = quilmere::test::modelsWith({{"alice#1", "A"}, {"carl#3", "C"}});
    EXPECT_EQ(dkpRecords.commands(entryXml("A,B,C", "1"), models),
              command("alice#1,B,carl#3", "1"));
    EXPECT_EQ(dkpRecords.commands(entryXml("A,B,C", "1,2,1"), models),
              command("alice#1,carl#3", "1") + command("B", "2"));
}

}  // namespace
