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
using quilmere::test::modelsWith;

TEST(TranslateName, WithoutAModelNamesPassUnchanged) {
    EXPECT_EQ(translateName("Alice", DataModels{}), "Alice");
    EXPECT_EQ(translateName("Alice", modelsWith({})), "Alice");
}

TEST(TranslateName, ExactMatchesOnly) {
    const auto models =
        modelsWith({{"alice#1", "Alice"}, {"zoe#2", "Zo\xc3\xab"}, {"empty#3", ""}});
    EXPECT_EQ(translateName("Alice", models), "alice#1");
    EXPECT_EQ(translateName("Zo\xc3\xab", models), "zoe#2");
    EXPECT_EQ(translateName("", models), "empty#3");
    for (const char* untranslated : {"alice", "ALICE", " Alice", "Alice ", "Bob", "Zoe"}) {
        EXPECT_EQ(translateName(untranslated, models), untranslated);
    }
}

TEST(TranslateName, TheFirstOfDuplicatedInGameNamesWins) {
    const auto models = modelsWith({{"first", "Alice"}, {"second", "Alice"}});
    EXPECT_EQ(translateName("Alice", models), "first");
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
