// A copy log's bytes through its strict reader; a log it takes must read back the same once
// written, and match a history of the add-on's shape (every fixture's kind) without failing:
// what the log and the history say of each other is the library's to say, never a crash.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "exporter/models/DataModels.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/review/CopyLog.h"
#include "exporter/review/Review.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using namespace velto::brevane::brevaner;

// Parses two small fixed histories once and keeps them in statics, so the returned reference lasts
// for the process. The DKP one holds two records, the second ending in a percentage for nobody.
// The loot one holds a single record. Each has a timestamp on every record.
const data::History& historyOf(data::HistoryKind kind) {
    static const auto read = [](const char* xml) {
        models::DataModels models;
        return parsers::XmlParser(models, {1, false, true}).parseHistoryText(xml, "fuzz");
    };
    static const data::History dkp = read(
        "<dkphistory>\n<historyentry><playerstring>A,B,</playerstring><dkp>10</dkp>"
        "<timestamp>1700000000</timestamp><reason>On Time Bonus</reason></historyentry>\n"
        "<historyentry><playerstring>A,B,</playerstring><dkp>-1,-2,-10%</dkp>"
        "<timestamp>1699999000</timestamp><reason>Weekly Decay</reason></historyentry>\n"
        "</dkphistory>\n");
    static const data::History loot = read(
        "<loothistory>\n<lootentry><player>A</player><itemname>I</itemname>"
        "<itemnumber>7</itemnumber><zone>Z</zone><boss>B</boss><timestamp>1700000000"
        "</timestamp><cost>-5</cost></lootentry>\n</loothistory>\n");
    return kind == data::HistoryKind::loot ? loot : dkp;
}

// Compares the logs record by record, in order: kind, identity via sameRecord, its values and the
// copy time.
bool sameLog(const review::CopyLog& a, const review::CopyLog& b) {
    if (a.records.size() != b.records.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.records.size(); ++i) {
        const auto& x = a.records[i];
        const auto& y = b.records[i];
        if (x.kind != y.kind || !x.identity.sameRecord(y.identity) ||
            x.identity.values != y.identity.values || x.copiedAt != y.copiedAt) {
            return false;
        }
    }
    return true;
}

// What reading the text gives, a piece of `size` bytes at a time: the log as written again, or
// the problem found.
std::pair<std::optional<parsers::ImportError::Problem>, std::string> readInPieces(
    std::string_view text, std::size_t size) {
    // A thrown ImportError becomes its problem with empty text, so two ways of reading can be
    // compared by outcome as well as by text.
    try {
        review::CopyLogReader reader("fuzzed.log");
        // substr clips the last piece to what is left.
        for (std::size_t at = 0; at < text.size(); at += size) {
            reader.read(text.substr(at, size));
        }
        return {std::nullopt, review::copyLogText(reader.finish())};
    } catch (const parsers::ImportError& error) {
        return {error.problem(), ""};
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    // A size of size + 1 makes one piece of the whole text. For empty input the loop runs zero
    // times either way.
    quilmere::fuzz::require(readInPieces(text, 7) == readInPieces(text, size + 1),
                            "a log reads a piece at a time as it does whole");
    quilmere::fuzz::expectOnlyDocumentedErrors([&] {
        const review::CopyLog log = review::readCopyLog(text, "fuzzed.log");
        const std::string written = review::copyLogText(log);
        quilmere::fuzz::require(sameLog(review::readCopyLog(written, "again"), log),
                                "a log reads back the same once written");
        for (const auto kind : {data::HistoryKind::dkp, data::HistoryKind::loot}) {
            const data::History& history = historyOf(kind);
            // One state per record note, and no more copied than there are records.
            const auto before = review::matchCopied(history, log);
            quilmere::fuzz::require(before.states.size() == history.notes.size() &&
                                        before.copied <= history.notes.size(),
                                    "one state a record");
            // Checks and warnings are built with and without leaving out copied records only to
            // run them. Their results are dropped.
            for (const bool leaveOut : {false, true}) {
                data::Choices choices;
                choices.chosen.set(data::Choice::leaveOutCopied, leaveOut);
                const review::Selection selection(history, choices, &before);
                review::warningLines(review::checkHistory(selection), choices);
            }
            // Marks each record pasted at 1800000000, after both fixtures' times. Matching the new
            // log must then count all of them copied.
            const auto after = review::withCopied(
                log, history, std::vector(history.notes.size(), review::RecordCopy::pasted),
                1800000000);
            quilmere::fuzz::require(
                review::matchCopied(history, after).copied == history.notes.size(),
                "once copied, every record with a time is known");
        }
    });
    // libFuzzer expects 0 from each run.
    return 0;
}
