// What the bot was given before: a record's identity, the copy log's format and its strict
// reading, a history matched against it, the log's file written whole and merged, and the
// findings the faces show of it.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exporter/models/DataModels.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/review/CopyLog.h"
#include "exporter/review/CopyLogFile.h"
#include "exporter/review/Review.h"
#include "exporter/review/Sentences.h"
#include "support/Choosing.h"
#include "support/HistoryXml.h"
#include "support/TempFile.h"
#include "support/TimeZone.h"

namespace {

using namespace velto::brevane::brevaner;
using parsers::ImportError;
using quilmere::test::dataFile;
using quilmere::test::readFile;
using review::CopyState;

data::History read(const std::string& path) {
    models::DataModels models;
    return parsers::XmlParser(models, {1, false, true}).parseHistory(path);
}

data::History readText(const std::string& xml) {
    models::DataModels models;
    return parsers::XmlParser(models, {1, false, true}).parseHistoryText(xml, "h");
}

// The log after the history was copied at `now`, every record of it pasted.
review::CopyLog copiedLog(const data::History& history, std::int64_t now,
                          review::CopyLog log = {}) {
    return review::withCopied(
        std::move(log), history,
        std::vector<review::RecordCopy>(history.notes.size(), review::RecordCopy::pasted), now);
}

ImportError::Problem problemOf(std::string_view text) {
    try {
        review::readCopyLog(text, "copied.log");
    } catch (const ImportError& error) {
        return error.problem();
    }
    ADD_FAILURE() << "read: " << text;
    return ImportError::Problem::record;
}

TEST(CopyLog, IdentitiesWithEveryKindOfByteReadBackUnchanged) {
    review::CopyLog log;
    const std::string odd("A\0B\tC\nD\rE\\F\xff\xfe,G\\t", 16);
    log.records.push_back({data::HistoryKind::dkp, {"1700000000", odd, odd + odd, odd}, 5});
    log.records.push_back({data::HistoryKind::loot, {"\\0", "", "4294967295", "-5"}, {}});
    const std::string text = review::copyLogText(log);
    EXPECT_EQ(text.rfind("quilmere copy log 1\n", 0), 0u);
    // One record a line: no byte of a field breaks one.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    const review::CopyLog back = review::readCopyLog(text, "copied.log");
    ASSERT_EQ(back.records.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back.records[i].kind, log.records[i].kind);
        EXPECT_TRUE(back.records[i].identity.sameRecord(log.records[i].identity));
        EXPECT_EQ(back.records[i].identity.values, log.records[i].identity.values);
        EXPECT_EQ(back.records[i].copiedAt, log.records[i].copiedAt);
    }
}

// Read strictly: anything but a whole log of this format is refused, and says why.
TEST(CopyLog, WhatIsNoCopyLogIsRefused) {
    const std::string heading = "quilmere copy log 1\n";
    const std::string record = "dkp\t1700000000\tOn Time Bonus\tA,B,\t10\t1700000100\n";
    using P = ImportError::Problem;
    const std::vector<std::pair<std::string, P>> cases = {
        {"", P::empty},
        {"quilmere copy log 1", P::damaged},
        {heading + record.substr(0, 20), P::damaged},  // cut short inside its last line
        {heading + record + "dkp\t1\tR\tA\t1\n", P::damaged},
        {heading + "raid\t1\tR\tA\t1\t2\n", P::damaged},
        {heading + "dkp\t\tR\tA\t1\t2\n", P::damaged},
        {heading + "dkp\t1\tR\\x\tA\t1\t2\n", P::damaged},
        {heading + "dkp\t1\tR\tA\t1\t2 days\n", P::damaged},
        {"quilmere copy log 2\n" + record, P::newerCopyLog},
        {"arven#1204,Árvën\nbobby#0042,Bob\n", P::notACopyLog},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), P::notACopyLog},
        {"<dkphistory>\n</dkphistory>\n", P::notACopyLog},
    };
    for (const auto& [text, problem] : cases) {
        EXPECT_EQ(problemOf(text), problem) << text;
    }
    EXPECT_EQ(review::readCopyLog(heading, "x").records.size(), 0u);
    EXPECT_EQ(review::readCopyLog(heading + record, "x").records.size(), 1u);
    try {
        review::readCopyLog(heading + record + "dkp\t1\n", "copied.log");
    } catch (const ImportError& error) {
        EXPECT_EQ(review::failureSentence(error, "copied.log", review::FileKind::copyLog),
                  "copied.log is damaged on line 3: it is left as it is.");
    }
}

// A file is read a piece at a time: wherever its pieces end, it reads as it does whole.
TEST(CopyLog, ReadAPieceAtATimeAsWhole) {
    const auto inPieces = [](std::string_view text, std::size_t size) {
        review::CopyLogReader reader("copied.log");
        for (std::size_t at = 0; at < text.size(); at += size) {
            reader.read(text.substr(at, size));
        }
        return reader.finish();
    };
    review::CopyLog log;
    log.records.push_back({data::HistoryKind::dkp, {"1700000000", "R\t\n", "A,B,", "1,2"}, 5});
    log.records.push_back({data::HistoryKind::loot, {"1700000001", "A", "7", "-5"}, {}});
    const std::string text = review::copyLogText(log);
    for (const std::size_t size : {1u, 2u, 5u, 64u}) {
        EXPECT_EQ(review::copyLogText(inPieces(text, size)), text) << size;
        for (const std::string_view wrong : {std::string_view(text).substr(0, text.size() - 1),
                                             std::string_view("quilmere copy log 2\n")}) {
            try {
                inPieces(wrong, size);
                ADD_FAILURE() << wrong;
            } catch (const ImportError& error) {
                EXPECT_EQ(error.problem(), problemOf(wrong)) << size;
            }
        }
    }
    // A file whose first line is longer than any heading is given up before its end.
    review::CopyLogReader reader("huge.bin");
    EXPECT_THROW(reader.read(std::string(4096, 'x')), ImportError);
}

// Week one's export copied, then week two's: what stayed, what changed in place, what
// vanished, two records alike, one without a time.
TEST(CopyLog, AHistoryAgainstWhatWasCopiedBefore) {
    const auto week1 = read(dataFile("copy_dkp_week1.xml"));
    const auto week2 = read(dataFile("copy_dkp_week2.xml"));
    const auto log = copiedLog(week1, 1797000000);
    ASSERT_EQ(log.records.size(), 5u);
    const auto before = review::matchCopied(week2, log);
    EXPECT_EQ(before.states,
              (std::vector<CopyState>{CopyState::fresh, CopyState::fresh, CopyState::fresh,
                                      CopyState::fresh, CopyState::copied, CopyState::copied,
                                      CopyState::changed, CopyState::copied}));
    EXPECT_EQ(before.copied, 4u);
    EXPECT_EQ(before.oldValues[6], "-10%");
    EXPECT_EQ(before.lastCopy, std::int64_t{1797000000});
    ASSERT_EQ(before.vanished.size(), 1u);
    EXPECT_EQ(before.vanished[0].identity.first, "On Time Bonus");

    // Copied in its turn, week two adds its new records, the two alike twice, and not the
    // one without a time; the changed record keeps the values the bot has.
    const auto after = copiedLog(week2, 1797600000, log);
    EXPECT_EQ(after.records.size(), 8u);
    const auto again = review::matchCopied(week2, after);
    EXPECT_EQ(again.copied, 7u);
    EXPECT_EQ(again.states[3], CopyState::fresh);  // no timestamp: never told apart
    // Unless it was pasted again: then the log has its new values.
    std::vector<review::RecordCopy> pasted(week2.notes.size(), review::RecordCopy::counted);
    pasted[6] = review::RecordCopy::pasted;
    const auto repasted = review::withCopied(log, week2, pasted, 1797600000);
    EXPECT_EQ(review::matchCopied(week2, repasted).states[6], CopyState::copied);
}

// The log a file is given, written a piece at a time, is the log withCopied builds: with
// values pasted again, records added, the oldest dropped, and with the matching the review
// made or one made anew.
TEST(CopyLog, TheLogWrittenIsTheLogWithCopied) {
    const auto week1 = read(dataFile("copy_dkp_week1.xml"));
    const auto week2 = read(dataFile("copy_dkp_week2.xml"));
    review::CopyLog full;
    for (std::size_t i = 0; i + 3 < review::copyLogRecordsKept; ++i) {
        full.records.push_back({data::HistoryKind::dkp, {std::to_string(i), "R", "A", "1"}, 1});
    }
    const auto old = copiedLog(week1, 1797000000, full);
    std::vector<review::RecordCopy> copies(week2.notes.size(), review::RecordCopy::pasted);
    copies[0] = review::RecordCopy::notCopied;
    copies[1] = review::RecordCopy::counted;
    const auto expected = review::copyLogText(review::withCopied(old, week2, copies, 1797600000));
    const auto before = review::matchCopied(week2, old);
    const std::vector<const review::CopiedBefore*> matchings = {&before, nullptr};
    for (const review::CopiedBefore* matched : matchings) {
        std::string written;
        std::size_t pieces = 0;
        review::writeCopyLogWithCopied(old, week2, copies, 1797600000, matched,
                                       [&](std::string_view piece) {
                                           written += piece;
                                           ++pieces;
                                       });
        EXPECT_EQ(written, expected);
        EXPECT_GT(pieces, 1u);
    }
    const auto back = review::readCopyLog(expected, "x");
    EXPECT_EQ(back.records.size(), review::copyLogRecordsKept);
    EXPECT_EQ(back.records.front().identity.time, "4");  // the oldest went, one for each added
    EXPECT_EQ(review::matchCopied(week2, back).states[6], CopyState::copied);  // pasted again
}

TEST(CopyLog, TwoRecordsAlikeCountTwice) {
    const auto one = readText(quilmere::test::HistoryXml::dkp()
                                  .add(quilmere::test::addonDkpRecord("Bob,", "5", 100))
                                  .text());
    const auto two = readText(quilmere::test::HistoryXml::dkp()
                                  .add(quilmere::test::addonDkpRecord("Bob,", "5", 100))
                                  .add(quilmere::test::addonDkpRecord("Bob,", "5", 100))
                                  .text());
    const auto before = review::matchCopied(two, copiedLog(one, 1));
    EXPECT_EQ(before.states, (std::vector<CopyState>{CopyState::copied, CopyState::fresh}));
    EXPECT_EQ(copiedLog(two, 2, copiedLog(one, 1)).records.size(), 2u);
}

// A loot cost whose sign an update of the add-on flipped is the same record, changed.
TEST(CopyLog, ALootRecordByItsTimePlayerAndItem) {
    const auto week1 = read(dataFile("copy_loot_week1.xml"));
    const auto week2 = read(dataFile("copy_loot_week2.xml"));
    const auto before = review::matchCopied(week2, copiedLog(week1, 1));
    EXPECT_EQ(before.states,
              (std::vector<CopyState>{CopyState::fresh, CopyState::changed, CopyState::copied}));
    EXPECT_EQ(before.oldValues[1], "5");
    // A DKP record of the same time is another record.
    EXPECT_EQ(review::matchCopied(read(dataFile("copy_dkp_week1.xml")), copiedLog(week1, 1)).copied,
              0u);
}

// An export at the add-on's cap that begins after the newest record copied lost the records
// in between.
TEST(CopyLog, AFullExportThatBeginsAfterTheLastCopyHasAGap) {
    const auto historyOf = [](std::size_t records, long long first) {
        auto xml = quilmere::test::HistoryXml::dkp();
        for (std::size_t i = 0; i < records; ++i) {
            xml.add(quilmere::test::addonDkpRecord("Bob,", "1",
                                                   first + static_cast<long long>(records - i)));
        }
        return readText(xml.text());
    };
    const auto copied = copiedLog(historyOf(3, 1000), 5000);
    const auto checksOf = [&copied](const data::History& history) {
        const auto before = review::matchCopied(history, copied);
        return review::checkHistory(review::Selection(history, {}, &before));
    };
    const auto full = checksOf(historyOf(review::addonExportLimit, 2000));
    ASSERT_TRUE(full.gap.has_value());
    EXPECT_EQ(full.gap->begins, 2001);
    EXPECT_EQ(full.gap->newestCopied, 1003);
    EXPECT_FALSE(checksOf(historyOf(review::addonExportLimit - 1, 2000)).gap);
    EXPECT_FALSE(checksOf(historyOf(review::addonExportLimit, 1001)).gap);
}

TEST(CopyLog, AtMostTheLastHundredThousandOfEachKind) {
    review::CopyLog log;
    for (std::size_t i = 0; i < review::copyLogRecordsKept; ++i) {
        log.records.push_back({data::HistoryKind::dkp, {std::to_string(i), "R", "A", "1"}, 1});
    }
    log.records.push_back({data::HistoryKind::loot, {"1", "A", "7", "1"}, 1});
    const auto fresh = readText(quilmere::test::HistoryXml::dkp()
                                    .add(quilmere::test::addonDkpRecord("Bob,", "5", 999999999))
                                    .text());
    const auto kept = copiedLog(fresh, 2, log);
    ASSERT_EQ(kept.records.size(), review::copyLogRecordsKept + 1);
    EXPECT_EQ(kept.records.front().identity.time, "1");  // the oldest copied went
    EXPECT_EQ(kept.records.back().identity.time, "999999999");
    EXPECT_EQ(std::count_if(kept.records.begin(), kept.records.end(),
                            [](const auto& r) { return r.kind == data::HistoryKind::loot; }),
              1);
}

// The findings in the words of every face, the choice beside those it changes.
TEST(CopyLog, TheFindingsOfWhatWasCopiedBefore) {
    const quilmere::test::TimeZone utc("UTC0");
    const auto week2 = read(dataFile("copy_dkp_week2.xml"));
    const auto before =
        review::matchCopied(week2, copiedLog(read(dataFile("copy_dkp_week1.xml")), 1797000000));
    for (const bool leaveOut : {true, false}) {
        data::Choices choices;
        choices.chosen.set(data::Choice::leaveOutCopied, leaveOut);
        const review::Selection selection(week2, choices, &before);
        const auto checks = review::checkHistory(selection);
        const std::string fate = leaveOut ? "left out" : "kept";
        std::vector<std::string> expected = {
            "warning: 4 of 8 records were copied before (the last copy 2026-12-11 14:40): " + fate,
            "warning: the record on line 49 changed since it was copied: " + fate +
                " (the bot has its old values: -10 then, a value for each player now)",
            "warning: a record copied before is not in this history, though it reaches back "
            "past it: 2026-12-03 19:00, On Time Bonus"};
        if (!leaveOut) {
            // The decay kept, its percentage a line of its own.
            expected.push_back(
                "warning: command line 10 names no player (a decay's percentage, say)");
        }
        expected.push_back("warning: kept the record on line 26: it has no timestamp");
        EXPECT_EQ(review::warningLines(checks, choices), expected);
        EXPECT_TRUE(checks.offers.has(data::Choice::leaveOutCopied));
        EXPECT_EQ(review::keptCommands(selection).size() < review::keptCommands({week2, {}}).size(),
                  leaveOut);
    }
    // What an earlier export holds was pasted too, at a time not known.
    const auto earlier = review::logOfEarlierExport(read(dataFile("copy_dkp_week1.xml")), "w1.xml");
    const auto fromExport = review::matchCopied(week2, earlier);
    const data::Choices choices;
    EXPECT_EQ(review::warningLines(
                  review::checkHistory(review::Selection(week2, choices, &fromExport)), choices)
                  .front(),
              "warning: 4 of 8 records were copied before (they are in w1.xml): left out");
}

// A deleted record copied before and its undo, new: only the undo goes.
TEST(CopyLog, AnUndoOfARecordCopiedBeforeGoesAlone) {
    using quilmere::test::addonDkpRecord;
    const auto award = addonDkpRecord("A,B,", "10", 100).with("deletedby", "Maera-500");
    const auto undo =
        addonDkpRecord("A,B,", "-10", 500, "Delete Entry").with("deletes", "Maera-100");
    const auto before =
        readText(quilmere::test::HistoryXml::dkp().add(addonDkpRecord("A,B,", "10", 100)).text());
    const auto now = readText(quilmere::test::HistoryXml::dkp().add(undo).add(award).text());
    const auto copied = review::matchCopied(now, copiedLog(before, 1));
    const review::Selection selection(
        now, quilmere::test::chosen({data::Choice::leaveOutCopied, data::Choice::skipDeleted}),
        &copied);
    EXPECT_EQ(review::keptCommands(selection), "!dkp [add] [A,B] [-10] [-] [unknown]\n");
}

// The file: written whole beside itself and renamed, never over what is no log, and merged
// with what another program wrote meanwhile.
class CopyLogFileTest : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("quilmere-log-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const std::string& name = "copied.log") const {
        return (folder_ / name).string();
    }

    // Nothing but the log in the folder: no new file left beside it.
    std::size_t filesInFolder() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_),
                                                      std::filesystem::directory_iterator()));
    }

    std::filesystem::path folder_;
};

TEST_F(CopyLogFileTest, WrittenWholeAndMergedWithAnotherProgramsRecords) {
    const auto week1 = read(dataFile("copy_dkp_week1.xml"));
    const auto week2 = read(dataFile("copy_dkp_week2.xml"));
    review::CopyLogFile first(path());
    EXPECT_TRUE(first.log().records.empty());
    review::CopyLogFile second(path());  // another program, which read it at the same time
    first.prepare(week1, std::vector(5, review::RecordCopy::pasted), 100);
    second.prepare(week2, std::vector(8, review::RecordCopy::pasted), 200);
    EXPECT_FALSE(std::filesystem::exists(path()));  // nothing in place before the commit
    first.commit();
    EXPECT_EQ(readFile(path()), review::copyLogText(copiedLog(week1, 100)));
    second.commit();
    // Week one's five, and week two's three new: nothing twice, nothing lost.
    const auto merged = review::readCopyLog(readFile(path()), "x");
    EXPECT_EQ(merged.records.size(), 8u);
    EXPECT_EQ(review::matchCopied(week2, merged).copied, 7u);
    EXPECT_EQ(filesInFolder(), 1u);
    EXPECT_THROW(first.prepare(week2, std::vector(8, review::RecordCopy::pasted), 300),
                 std::logic_error);  // a file object copies once
}

// A log an officer's editor changed in place since it was read keeps what was written there.
TEST_F(CopyLogFileTest, ALogEditedInPlaceIsMergedToo) {
    const auto week1 = read(dataFile("copy_dkp_week1.xml"));
    {
        review::CopyLogFile log(path());
        log.prepare(week1, std::vector(5, review::RecordCopy::pasted), 100);
        log.commit();
    }
    review::CopyLogFile log(path());
    std::ofstream(path(), std::ios::app) << "loot\t1797000000\tArven\t19019\t5\t100\n";
    const auto week2 = read(dataFile("copy_dkp_week2.xml"));
    log.prepare(week2, std::vector(8, review::RecordCopy::pasted), 200);
    log.commit();
    const auto merged = review::readCopyLog(readFile(path()), "x");
    EXPECT_EQ(merged.records.size(), 9u);
    EXPECT_EQ(merged.records[5].kind, data::HistoryKind::loot);
}

TEST_F(CopyLogFileTest, WhatCannotBeALogIsLeftAsItIs) {
    const std::string names = "arven#1204,Árvën\n";
    const quilmere::test::TempFile namesFile(names, ".csv");
    const std::vector<std::pair<std::string, ImportError::Problem>> refused = {
        {namesFile.path(), ImportError::Problem::notACopyLog},
        {"/dev/full", ImportError::Problem::unreadable},
        {folder_.string(), ImportError::Problem::unreadable},
    };
    for (const auto& [file, problem] : refused) {
        try {
            review::CopyLogFile log(file);
            ADD_FAILURE() << file << " was read as a copy log";
        } catch (const ImportError& error) {
            EXPECT_EQ(error.problem(), problem) << file;
        }
    }
    EXPECT_EQ(readFile(namesFile.path()), names);
}

TEST_F(CopyLogFileTest, ALogThatCannotBeWrittenStaysAsItWas) {
    const auto week1 = read(dataFile("copy_dkp_week1.xml"));
    // Its folder gone.
    review::CopyLogFile nowhere(path("gone/copied.log"));
    try {
        nowhere.prepare(week1, std::vector(5, review::RecordCopy::pasted), 1);
        ADD_FAILURE() << "written into a folder that does not exist";
    } catch (const ImportError& error) {
        EXPECT_EQ(error.problem(), ImportError::Problem::unwritable);
        EXPECT_EQ(review::failureSentence(error, "copied.log", review::FileKind::copyLog),
                  "copied.log cannot be written: No such file or directory.");
    }
    // A disk that is full: no file may grow past a few bytes.
    {
        review::CopyLogFile log(path());
        log.prepare(week1, std::vector(5, review::RecordCopy::pasted), 1);
        log.commit();
    }
    const std::string old = readFile(path());
    const auto week2 = read(dataFile("copy_dkp_week2.xml"));
    review::CopyLogFile full(path());
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const rlimit small{64, saved.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    bool refused = false;
    try {
        full.prepare(week2, std::vector(8, review::RecordCopy::pasted), 2);
    } catch (const ImportError& error) {
        refused = error.problem() == ImportError::Problem::unwritable;
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    EXPECT_TRUE(refused);
    EXPECT_EQ(readFile(path()), old);
    EXPECT_EQ(filesInFolder(), 1u);
}

}  // namespace
