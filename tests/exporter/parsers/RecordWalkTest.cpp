// A large history is read in runs, on several threads: it must give exactly what reading it
// record after record gives, its findings and its failures included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exporter/data/JoinedTexts.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/parsers/RecordWalk.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/review/Answers.h"
#include "exporter/review/Review.h"
#include "support/Choosing.h"
#include "support/Errors.h"
#include "support/HistoryXml.h"
#include "support/Names.h"

namespace {

using namespace velto::brevane::brevaner;
using quilmere::test::addonDkpRecord;
using quilmere::test::HistoryXml;
using quilmere::test::lootRecord;

constexpr std::size_t records = 3 * parsers::recordsWorthAThread;

// Every kind of note in every part of the history: names without a line (some met again far
// from where they first stood, some first met late), names of other realms, records that give no
// line, a deleted record whose undo is read by another run, reasons in the game's language.
std::string largeDkpHistory() {
    HistoryXml history = HistoryXml::dkp();
    for (std::size_t i = 0; i < records; ++i) {
        const long long time = 1700000000 + static_cast<long long>(records - i);
        // Strangers everywhere, and newcomers only in the later part of the history.
        const std::string stranger = i > records / 2 && i % 3 == 0
                                         ? "Newcomer" + std::to_string(i / 700)
                                         : "Stranger" + std::to_string(i % 97);
        if (i == records / 2 - 1) {
            // The undo, newest first, read by the first run; what it undoes by the second.
            history.add(addonDkpRecord("Alice,Bob,", "-7", time, "Delete Entry")
                            .with("deletes", "Maera-1700000001"));
        } else if (i == records / 2 + 1) {
            history.add(addonDkpRecord("Alice,Bob,", "7", 1700000001, "DKP Adjust")
                            .with("deletedby", "Maera-" + std::to_string(1700000000 + records -
                                                                         (records / 2 - 1))));
        } else if (i % 501 == 0) {
            history.add(addonDkpRecord("Alice,Bob,Cy", "1,2", time));  // gives no line
        } else if (i % 5 == 4) {
            history.add(addonDkpRecord("Alice," + stranger + ",Bob-Stonemere,", "-1,-2,-3,-10%",
                                       time, "Wöchentlicher Zerfall"));
        } else {
            history.add(
                addonDkpRecord("Bob," + stranger + ",Alice,", std::to_string(i % 50), time));
        }
    }
    history.addText("<!-- the end of this export -->");
    history.add(addonDkpRecord("Late", "1", 1));
    return history.text(HistoryXml::Layout::addon);
}

// What one reading gave, as every face sees it.
std::string account(const data::History& history, const data::Choices& choices) {
    const review::Selection selection(history, choices);
    return data::joinCommands(history.entries) + "\n" +
           review::jsonText(review::reviewJson(review::reviewHistory(selection), choices, "x"));
}

TEST(RecordWalk, ReadInRunsAHistoryGivesWhatItGivesReadWhole) {
    auto models = quilmere::test::modelsWith({{"alice#1", "Alice"}, {"bob#2", "Bob"}});
    const std::string xml = largeDkpHistory();
    for (const auto& choices :
         {data::Choices{},
          quilmere::test::chosen({data::Choice::stripRealms, data::Choice::translateReasons,
                                  data::Choice::skipDeleted})}) {
        const auto whole = parsers::XmlParser(models).parseHistoryText(xml, "x", choices);
        ASSERT_EQ(whole.notes.size(), records);
        ASSERT_FALSE(whole.untranslatedNames.empty());
        ASSERT_FALSE(whole.realmNames.empty());
        ASSERT_EQ(whole.deletions.size(), 2u);
        ASSERT_TRUE(whole.stoppedAt.has_value());
        for (const unsigned threads : {2u, 3u, 8u}) {
            const auto inRuns =
                parsers::XmlParser(models, {threads}).parseHistoryText(xml, "x", choices);
            EXPECT_EQ(account(inRuns, choices), account(whole, choices)) << threads;
            EXPECT_EQ(inRuns.untranslatedNames, whole.untranslatedNames) << threads;
            EXPECT_EQ(inRuns.stoppedAt, whole.stoppedAt) << threads;
        }
    }
}

// Of two bad records, each in a run of its own, the first one's failure is the one given.
TEST(RecordWalk, TheFirstFailureInTheFileIsTheOneGiven) {
    HistoryXml history = HistoryXml::loot();
    for (std::size_t i = 0; i < records; ++i) {
        const bool bad = i == records / 4 || i == 3 * records / 4;
        history.add(lootRecord("P", bad ? "cheap" : "-5", std::to_string(i)));
    }
    const std::string xml = history.text();
    models::DataModels models;
    const auto failure = [&](unsigned threads) {
        return quilmere::test::errorOf<std::invalid_argument>(
            [&] { parsers::XmlParser(models, {threads}).parseHistoryText(xml, "x"); });
    };
    EXPECT_EQ(failure(1), "Loot cost 'cheap' in 'cost' on line " + std::to_string(records / 4 + 2) +
                              " is not a number.");
    EXPECT_EQ(failure(4), failure(1));
}

}  // namespace
