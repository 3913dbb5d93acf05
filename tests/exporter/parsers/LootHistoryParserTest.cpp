#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "exporter/data/LootEntry.h"
#include "exporter/parsers/LootHistoryParser.h"
#include "support/Errors.h"
#include "support/HistoryText.h"
#include "support/HistoryXml.h"
#include "support/Names.h"

namespace {

using namespace velto::brevane::brevaner;
using models::DataModels;
using parsers::LootHistoryParser;

// Every test reads through this one instance: parse gives the entries, commands the joined command
// lines (with models where given), and error<E> the message of the exception of type E.
const quilmere::test::HistoryRecords<LootHistoryParser> lootRecords("loothistory");

// The seven children a loot entry must have. EveryChildElementIsRequired drops each one in turn.
const std::vector<std::string> fieldOrder = {"player", "itemname",  "itemnumber", "zone",
                                             "boss",   "timestamp", "cost"};

// A record in the add-on's field order, with some fields replaced or left out.
std::string lootXml(const std::map<std::string, std::string>& replaced = {},
                    const std::string& leftOut = "") {
    // Defaults traced through the tests: player Alice, cost -35, timestamp 1700000000, item Shield
    // numbered 1234. Together they give '!dkp [add] [Alice] [-35] [1234] [Shield]'.
    auto record = quilmere::test::lootRecord("Alice", "-35", "1700000000", "Shield", "1234")
                      .with("zone", "Vault")
                      .with("boss", "Warden")
                      .with("deletes", "")
                      .with("deletedby", "");
    for (const auto& [field, text] : replaced) {
        record.with(field, text);
    }
    return record.without(leftOut).line();
}

// The message for a loot number of a record on line 1.
std::string numberError(const std::string& field, const std::string& text,
                        const std::string& problem) {
    const std::string what = field == "cost"         ? "Loot cost"
                             : field == "itemnumber" ? "Loot item number"
                                                     : "Loot timestamp";
    return what + " '" + text + "' in '" + field + "' on line 1 " + problem + ".";
}

// The comma in the item name survives. The command carries only player, cost, item number and item
// name, each in brackets, and ends with a line feed.
TEST(LootHistoryParser, ReadsEveryField) {
    const auto entries = lootRecords.parse(lootXml({{"itemname", "Cloak of Ash, Lesser"}}));
    ASSERT_EQ(entries.size(), 1u);
    const auto& entry = dynamic_cast<const data::LootEntry&>(*entries[0]);
    EXPECT_EQ(entry.player(), "Alice");
    EXPECT_EQ(entry.itemName(), "Cloak of Ash, Lesser");
    EXPECT_EQ(entry.itemId(), 1234u);
    EXPECT_EQ(entry.zone(), "Vault");
    EXPECT_EQ(entry.boss(), "Warden");
    EXPECT_EQ(entry.timestamp(), 1700000000);
    EXPECT_EQ(entry.cost(), -35);
    EXPECT_EQ(entry.toRaidBotCommand(), "!dkp [add] [Alice] [-35] [1234] [Cloak of Ash, Lesser]\n");
}

// Reversed children, an unknown child and a second player must give the default command. So the
// first player, Alice, is taken and Bob is ignored.
TEST(LootHistoryParser, ChildOrderAndExtraChildrenDoNotMatter) {
    const std::string reordered = quilmere::test::Record("lootentry", {{"cost", "-35"},
                                                                       {"extra", "x"},
                                                                       {"boss", "Warden"},
                                                                       {"timestamp", "1700000000"},
                                                                       {"zone", "Vault"},
                                                                       {"itemnumber", "1234"},
                                                                       {"itemname", "Shield"},
                                                                       {"player", "Alice"},
                                                                       {"player", "Bob"}})
                                      .line();
    EXPECT_EQ(lootRecords.commands(reordered), lootRecords.commands(lootXml()));
}

// Reading stops at the first node that is not a lootentry element. A comment after two records
// keeps the third out. A leading comment, stray text or 'LootEntry' (a case difference) leaves
// nothing, and so does a null element.
TEST(LootHistoryParser, TheWalkStopsAtTheFirstOtherNode) {
    const std::string one = lootXml();
    EXPECT_EQ(lootRecords.parse(one + one + "<!-- c -->" + one).size(), 2u);
    EXPECT_EQ(lootRecords.parse("<!-- c -->" + one).size(), 0u);
    EXPECT_EQ(lootRecords.parse("stray" + one).size(), 0u);
    EXPECT_EQ(lootRecords.parse("<LootEntry/>" + one).size(), 0u);
    EXPECT_EQ(LootHistoryParser(DataModels{}).parseXml(nullptr).size(), 0u);
}

// Text after the digits is dropped ('12abc' gives 12), and a leading space and plus sign are
// accepted. -32768 is the lowest accepted cost, 4294967295 the highest item number, and '-0' reads
// as 0.
TEST(LootHistoryParser, NumberConversions) {
    struct Case {
        std::string field;
        std::string text;
        std::string command;
    };
    const std::vector<Case> cases = {
        {"cost", "-25", "!dkp [add] [Alice] [-25] [1234] [Shield]\n"},
        {"cost", "12abc", "!dkp [add] [Alice] [12] [1234] [Shield]\n"},
        {"cost", " +7", "!dkp [add] [Alice] [7] [1234] [Shield]\n"},
        {"cost", "-32768", "!dkp [add] [Alice] [-32768] [1234] [Shield]\n"},
        {"itemnumber", "4294967295", "!dkp [add] [Alice] [-35] [4294967295] [Shield]\n"},
        {"itemnumber", "-0", "!dkp [add] [Alice] [-35] [0] [Shield]\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lootRecords.commands(lootXml({{c.field, c.text}})), c.command)
            << c.field << " " << c.text;
    }
}

// The bits of values up to 2^64-1 are kept in the signed timestamp: 2^64-1 gives -1 and 2^63 gives
// INT64_MIN. 2^64 itself is out of range.
TEST(LootHistoryParser, TimestampKeepsItsSixtyFourBits) {
    const auto timestampOf = [](const std::string& text) {
        const auto entries = lootRecords.parse(lootXml({{"timestamp", text}}));
        return dynamic_cast<const data::LootEntry&>(*entries.at(0)).timestamp();
    };
    EXPECT_EQ(timestampOf("-5"), -5);
    EXPECT_EQ(timestampOf("18446744073709551615"), -1);
    EXPECT_EQ(timestampOf("9223372036854775808"), INT64_MIN);
    EXPECT_EQ(
        quilmere::test::errorOf<std::out_of_range>([&] { timestampOf("18446744073709551616"); }),
        numberError("timestamp", "18446744073709551616", "is out of range"));
    EXPECT_EQ(quilmere::test::errorOf<std::invalid_argument>([&] { timestampOf("never"); }),
              numberError("timestamp", "never", "is not a number"));
}

// Cost must fit a signed 16-bit value and item number an unsigned 32-bit value. Each refusal is
// std::out_of_range naming the field and the text.
TEST(LootHistoryParser, NumbersOutsideTheirFieldAreRefused) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"cost", "40000"},      {"cost", "-32769"},
        {"cost", "2147483648"}, {"itemnumber", "4294967296"},
        {"itemnumber", "-1"},   {"itemnumber", "99999999999999999999"},
    };
    for (const auto& [field, text] : cases) {
        EXPECT_EQ(lootRecords.error<std::out_of_range>(lootXml({{field, text}})),
                  numberError(field, text, "is out of range"));
    }
}

// Empty text, letters, a lone sign, or a sign parted from its digits by a space is refused in each
// of the three fields.
TEST(LootHistoryParser, TextsWithoutDigitsAreRefused) {
    for (const char* field : {"cost", "itemnumber", "timestamp"}) {
        for (const char* text : {"abc", "", "- 1", "+"}) {
            EXPECT_EQ(lootRecords.error<std::invalid_argument>(lootXml({{field, text}})),
                      numberError(field, text, "is not a number"));
        }
    }
}

// Read in the order item number, timestamp, cost: of several bad numbers the first is named.
TEST(LootHistoryParser, TheFirstBadNumberInReadingOrderIsReported) {
    using Bad = std::map<std::string, std::string>;
    // Whatever order the bad values are given in, the item number wins over the timestamp, and the
    // timestamp wins over the cost.
    const std::vector<std::pair<Bad, std::string>> cases = {
        {{{"itemnumber", "z"}}, "itemnumber"},
        {{{"timestamp", "y"}}, "timestamp"},
        {{{"cost", "x"}}, "cost"},
        {{{"itemnumber", "z"}, {"timestamp", "y"}}, "itemnumber"},
        {{{"itemnumber", "z"}, {"cost", "x"}}, "itemnumber"},
        {{{"timestamp", "y"}, {"cost", "x"}}, "timestamp"},
        {{{"cost", "x"}, {"timestamp", "y"}, {"itemnumber", "z"}}, "itemnumber"},
    };
    for (const auto& [bad, reported] : cases) {
        EXPECT_EQ(lootRecords.error<std::invalid_argument>(lootXml(bad)),
                  numberError(reported, bad.at(reported), "is not a number"))
            << reported;
    }
}

TEST(LootHistoryParser, EveryChildElementIsRequired) {
    for (const auto& field : fieldOrder) {
        EXPECT_EQ(lootRecords.error<std::runtime_error>(lootXml() + "\n\n" + lootXml({}, field)),
                  "Missing element '" + field + "' in 'lootentry' on line 3.");
    }
}

// A line break would split the command line; zone and boss are not part of it.
TEST(LootHistoryParser, LineBreaksInThePlayerOrItemNameAreRefused) {
    // Line feeds and carriage returns, raw or as character references, are refused. The first case
    // would otherwise add a second command line.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"player", "Alice&#10;!dkp [add] [Alice] [500] [1] [x]"},
        {"player", "Alice\n"},
        {"itemname", "Shield&#13;"},
        {"itemname", "\nShield"},
    };
    for (const auto& [field, text] : refused) {
        EXPECT_EQ(
            lootRecords.error<std::runtime_error>(lootXml() + "\n\n" + lootXml({{field, text}})),
            "Line break in element '" + field + "' in 'lootentry' on line 3.");
    }
    EXPECT_EQ(lootRecords.commands(lootXml({{"zone", "Cinder\nhold"}, {"boss", "&#10;"}})),
              "!dkp [add] [Alice] [-35] [1234] [Shield]\n");
}

TEST(LootHistoryParser, EmptyTextElementsAreEmptyTexts) {
    EXPECT_EQ(lootRecords.commands(
                  lootXml({{"player", ""}, {"itemname", ""}, {"zone", ""}, {"boss", ""}})),
              "!dkp [add] [] [-35] [1234] []\n");
}

// Only the player becomes alice#1; the item stays Shield. ' Alice', with a leading space, is
// untranslated, so the match is exact and untrimmed.
TEST(LootHistoryParser, OnlyThePlayerIsTranslatedAndOnlyOnAnExactMatch) {
    const auto models = quilmere::test::modelsWith({{"alice#1", "Alice"}, {"shield#2", "Shield"}});
    EXPECT_EQ(lootRecords.commands(lootXml(), models),
              "!dkp [add] [alice#1] [-35] [1234] [Shield]\n");
    EXPECT_EQ(lootRecords.commands(lootXml({{"player", " Alice"}}), models),
              "!dkp [add] [ Alice] [-35] [1234] [Shield]\n");
}

}  // namespace
