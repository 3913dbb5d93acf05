/*
 * Checks the two texts each kind of entry gives, the raid bot command line and the multi-line log,
 * for DKP awards, loot and name translations, and how joinTexts and joinCommands concatenate a
 * list of them. Each test compares whole strings, so any change to a bracket, blank or line feed
 * of the format fails here. The name translation's empty command adds nothing between its
 * neighbours when a list is joined.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "exporter/data/DkpEntry.h"
#include "exporter/data/JoinedTexts.h"
#include "exporter/data/LootEntry.h"
#include "exporter/data/NameTranslationEntry.h"

namespace {

using namespace velto::brevane::brevaner;
using data::DkpEntry;
using data::DkpEntryType;
using data::LootEntry;
using data::NameTranslationEntry;

// A DKP command's fields are players, value, a "-" where a loot command has its item id, then the
// type's name as the reason.
TEST(DkpEntryText, CommandAndLogOfATypicalAward) {
    const DkpEntry entry(10, {"Alice", "Bob"}, DkpEntryType::onTimeBonus);
    EXPECT_EQ(entry.toRaidBotCommand(), "!dkp [add] [Alice,Bob] [10] [-] [On Time Bonus]\n");
    EXPECT_EQ(entry.toLog(),
              "Dkp entry:\nplayers - Alice, Bob\nvalue - 10\nreason - On Time Bonus\n");
}

// A default entry has no players, a value of 0 and a type whose name is "unknown".
TEST(DkpEntryText, DefaultEntry) {
    EXPECT_EQ(DkpEntry().toRaidBotCommand(), "!dkp [add] [] [0] [-] [unknown]\n");
}

TEST(DkpEntryText, ValuesAreWrittenInFullDecimal) {
    // The value is an int16_t, so both ends of its range are checked to come out without wrapping
    // or truncation.
    struct Case {
        std::int16_t value;
        const char* text;
    };
    for (const auto& [value, text] :
         std::vector<Case>{{-5, "-5"}, {-32768, "-32768"}, {32767, "32767"}}) {
        const DkpEntry entry(value, {"A"}, DkpEntryType::adjust);
        EXPECT_EQ(entry.toRaidBotCommand(),
                  std::string("!dkp [add] [A] [") + text + "] [-] [DKP Adjust]\n");
        EXPECT_EQ(entry.toLog(), std::string("Dkp entry:\nplayers - A\nvalue - ") + text +
                                     "\nreason - DKP Adjust\n");
    }
}

// The player list is joined with "," for the command and ", " for the log, and everything that
// is a delimiter byte or whitespace is trimmed from the end.
TEST(DkpEntryText, PlayerListJoining) {
    struct Case {
        std::vector<std::string> players;
        std::string command;
        std::string log;
    };
    // Trimming happens after joining: {"Alice", "", " "} joins to "Alice,, " and "Alice, ,  ", and
    // stripping commas and blanks from the end leaves "Alice" in both.
    const std::vector<Case> cases = {
        {{"Alice", "Bob"}, "Alice,Bob", "Alice, Bob"},
        {{"Alice"}, "Alice", "Alice"},
        {{"Alice", "", "Bob"}, "Alice,,Bob", "Alice, , Bob"},
        {{"Alice", "", " "}, "Alice", "Alice"},
        {{"Alice", "Bob,,"}, "Alice,Bob", "Alice, Bob"},
        {{"Alice", "Bob \t"}, "Alice,Bob", "Alice, Bob"},
        {{"", ""}, "", ""},
        {{}, "", ""},
        {{" Alice"}, " Alice", " Alice"},
        {{"A", "B", "C", ""}, "A,B,C", "A, B, C"},
        // A byte of 0x80 or above is never whitespace.
        {{"Zo\xc3\xab"}, "Zo\xc3\xab", "Zo\xc3\xab"},
        {{"x\xa0"}, "x\xa0", "x\xa0"},
    };
    for (const auto& c : cases) {
        const DkpEntry entry(1, c.players, DkpEntryType::decay);
        EXPECT_EQ(entry.toRaidBotCommand(),
                  "!dkp [add] [" + c.command + "] [1] [-] [Weekly Decay]\n")
            << c.command;
        EXPECT_EQ(entry.toLog(),
                  "Dkp entry:\nplayers - " + c.log + "\nvalue - 1\nreason - Weekly Decay\n")
            << c.log;
    }
}

// Names go into the text verbatim, so braces and percent signs are not read as placeholders or
// formats.
TEST(DkpEntryText, BracesInNamesAreTakenLiterally) {
    const DkpEntry entry(1, {"{players}", "%s"}, DkpEntryType::adjust);
    EXPECT_EQ(entry.toRaidBotCommand(), "!dkp [add] [{players},%s] [1] [-] [DKP Adjust]\n");
}

TEST(LootEntryText, CommandAndLog) {
    const LootEntry entry("Alice", "Shield", 1234, "Zone", "Boss", 99, 35);
    EXPECT_EQ(entry.toRaidBotCommand(), "!dkp [add] [Alice] [35] [1234] [Shield]\n");
    EXPECT_EQ(entry.toLog(),
              "Loot entry:\nplayer - Alice\ncost - 35\nitem id - 1234\nitem name - Shield\n");
}

TEST(LootEntryText, Extremes) {
    // The item id is printed unsigned (4294967295, not -1), while the cost keeps its sign.
    const LootEntry entry("A", "I", std::numeric_limits<std::uint32_t>::max(), "", "", -1, -10);
    EXPECT_EQ(entry.toRaidBotCommand(), "!dkp [add] [A] [-10] [4294967295] [I]\n");
    // A default loot entry has 0 as its item id where a DKP command has "-".
    EXPECT_EQ(LootEntry().toRaidBotCommand(), "!dkp [add] [] [0] [0] []\n");
}

TEST(NameTranslationEntryText, NoCommandAndAThreeLineLog) {
    const NameTranslationEntry entry("alice#1", "Alice");
    EXPECT_EQ(entry.toRaidBotCommand(), "");
    EXPECT_EQ(entry.toLog(),
              "Name translation entry:\nDiscord name - alice#1\nIn-game name - Alice\n");
}

// Only an exact name maps to a type: other case, extra blanks and unknown reasons all give
// unknown.
TEST(DkpEntryType, EveryOtherTextIsUnknown) {
    for (const char* other :
         {"", "dkp adjust", "DKP Adjust ", " Weekly Decay", "Boss kill", "Delete Entry"}) {
        EXPECT_EQ(data::toDkpEntryType(other), DkpEntryType::unknown) << other;
    }
}

TEST(JoinedTexts, ConcatenatesInListOrderWithNothingBetween) {
    EntryList entries;
    entries.push_back(
        std::make_unique<DkpEntry>(1, std::vector<std::string>{"A"}, DkpEntryType::adjust));
    entries.push_back(std::make_unique<NameTranslationEntry>("d", "g"));
    entries.push_back(std::make_unique<LootEntry>("B", "I", 2, "", "", 0, -3));
    const auto texts = data::joinTexts(entries);
    // The name translation's empty command leaves the two others directly adjacent.
    EXPECT_EQ(texts.commands, "!dkp [add] [A] [1] [-] [DKP Adjust]\n!dkp [add] [B] [-3] [2] [I]\n");
    EXPECT_EQ(texts.log, entries[0]->toLog() + entries[1]->toLog() + entries[2]->toLog());
    // An empty list gives empty texts.
    EXPECT_EQ(data::joinTexts({}).commands, "");
    // The commands alone, as the page asks for them, are the same text.
    EXPECT_EQ(data::joinCommands(entries), texts.commands);
    EXPECT_EQ(data::joinCommands({}), "");
}

// A record packs each name behind its length, seven bits a byte: the lengths where one byte
// becomes two and two become three must read back whole.
TEST(DkpEntryText, NamesOfEveryLengthReadBackWhole) {
    // Seven bits a byte: 127 is the largest one-byte length and 128 takes two; 16383 is the
    // largest two-byte length and 16384 takes three.
    for (const std::size_t length : {0u, 1u, 127u, 128u, 129u, 16383u, 16384u, 16385u}) {
        const std::string name(length, 'n');
        // Short names on both sides of the long ones show that a length's extra bytes neither
        // swallow nor shift a neighbour.
        const std::vector<std::string> players = {"A", name, "B", name + "x"};
        const DkpEntry entry(5, players, DkpEntryType::adjust);
        EXPECT_EQ(entry.players(), players) << length;
        EXPECT_EQ(entry.toRaidBotCommand(),
                  "!dkp [add] [A," + name + ",B," + name + "x] [5] [-] [DKP Adjust]\n")
            << length;
        // With one player, playerList is that name with no delimiter added.
        EXPECT_EQ(DkpEntry(1, {name}, DkpEntryType::adjust).playerList(), name) << length;
    }
}

}  // namespace
