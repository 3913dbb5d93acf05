#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exporter/models/DataModels.h"
#include "support/Names.h"

namespace {

using namespace velto::brevane::brevaner;
using models::DataModels;
using models::translateName;
using quilmere::test::Lookup;
using quilmere::test::modelsWith;

TEST(TranslateName, WithoutAModelNamesPassUnchanged) {
    EXPECT_EQ(translateName("Alice", DataModels{}), "Alice");
    EXPECT_EQ(translateName("Alice", modelsWith({})), "Alice");
    EXPECT_EQ(translateName("Alice", modelsWith({}, Lookup::walked)), "Alice");
}

// The same answers whether the model is looked up through its index or walked.
class TranslateNameLookup : public testing::TestWithParam<Lookup> {};

TEST_P(TranslateNameLookup, ExactMatchesOnly) {
    const std::string withNul("A\0B", 3);
    const auto models = modelsWith(
        {{"alice#1", "Alice"}, {"zoe#2", "Zo\xc3\xab"}, {"empty#3", ""}, {"nul#4", withNul}},
        GetParam());
    EXPECT_EQ(translateName("Alice", models), "alice#1");
    EXPECT_EQ(translateName("Zo\xc3\xab", models), "zoe#2");
    EXPECT_EQ(translateName("", models), "empty#3");
    EXPECT_EQ(translateName(withNul, models), "nul#4");
    for (const char* untranslated : {"alice", "ALICE", " Alice", "Alice ", "Bob", "Zoe", "A"}) {
        EXPECT_EQ(translateName(untranslated, models), untranslated);
    }
}

TEST_P(TranslateNameLookup, TheFirstOfDuplicatedInGameNamesWins) {
    const auto models = modelsWith(
        {{"first", "Alice"}, {"x", "Bob"}, {"second", "Alice"}, {"third", "Alice"}}, GetParam());
    EXPECT_EQ(translateName("Alice", models), "first");
    EXPECT_EQ(translateName("Bob", models), "x");
}

INSTANTIATE_TEST_SUITE_P(Models, TranslateNameLookup,
                         testing::Values(Lookup::indexed, Lookup::walked));

// The index of a translation is a table that must never fill up: at sizes around its own
// (16 slots to start with, doubled while under twice the names), every name is found, and a
// name that is not there ends its search, wherever it lands.
TEST(TranslateName, EveryNameFoundAndNoOtherAtEverySizeOfTheIndex) {
    for (const std::size_t count : {1u, 2u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 32u, 33u, 1000u}) {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (std::size_t i = 0; i < count; ++i) {
            pairs.emplace_back("discord#" + std::to_string(i), "Pläyer" + std::to_string(i));
        }
        const auto models = modelsWith(pairs);
        for (const auto& [discord, inGame] : pairs) {
            EXPECT_EQ(translateName(inGame, models), discord) << count;
        }
        // Enough strangers that some land at the table's end and must search on from its start.
        for (std::size_t i = 0; i < 5000; ++i) {
            const std::string unknown = "Stranger" + std::to_string(i);
            EXPECT_EQ(translateName(unknown, models), unknown) << count;
        }
        EXPECT_EQ(translateName("Pläyer" + std::to_string(count), models),
                  "Pläyer" + std::to_string(count));
    }
}

TEST(DataModelEntry, GivesTheFirstMatchOrAnEmptyPointerThatOutlivesTheCall) {
    const auto models = modelsWith({{"a", "A"}, {"b", "B"}, {"c", "B"}});
    int visited = 0;
    const auto& found = models.nameTranslations->entry([&visited](const auto& entry) {
        ++visited;
        return entry->inGameName() == "B";
    });
    ASSERT_TRUE(found);
    EXPECT_EQ(found->discordName(), "b");
    EXPECT_EQ(visited, 2);

    const auto& none = models.nameTranslations->entry([](const auto&) { return false; });
    EXPECT_FALSE(none);
    const auto& noneAgain = models.nameTranslations->entry([](const auto&) { return false; });
    EXPECT_EQ(&none, &noneAgain);
    EXPECT_FALSE(none);
}

}  // namespace
