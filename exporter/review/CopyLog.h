#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exporter/data/History.h"
#include "exporter/data/HistoryKind.h"

namespace velto::brevane::brevaner::review {

// One record as the copy log keeps it: its kind, its identity with the values it had, and when
// it was copied (Unix seconds; none for a record of an earlier export, read as if copied).
struct CopiedRecord {
    data::HistoryKind kind = data::HistoryKind::dkp;
    data::RecordIdentity identity;
    std::optional<std::int64_t> copiedAt;
};

// What the bot has already been given: the records of a copy log, in the order they were
// copied, and those of earlier exports, read as if they had been copied. `earlierExport` names
// the last export given so, for the sentences.
struct CopyLog {
    std::vector<CopiedRecord> records;
    std::string earlierExport;
};

// The most records of each kind a copy log keeps: the oldest copied go first.
inline constexpr std::size_t copyLogRecordsKept = 100000;

// The first line of a copy log, which names its format and version.
inline constexpr std::string_view copyLogHeading = "quilmere copy log 1";

// A copy log as its file holds it: the heading, then one record a line, its fields separated
// by tabs (kind, time, reason or player, players or item number, values, time copied), each
// field with its backslashes, tabs, line breaks and NUL bytes escaped; every other byte as it
// is.
std::string copyLogText(const CopyLog& log);

// Reads a copy log's text, strictly: a text that is not one fails with ImportError
// (notACopyLog, newerCopyLog, empty, or damaged with the line), naming `name` in its message.
CopyLog readCopyLog(std::string_view text, std::string_view name);

// The same reading, of a text given a piece at a time: a file is read without being held
// whole, and one that is not a copy log is given up at its first wrong line.
class CopyLogReader {
public:
    explicit CopyLogReader(std::string_view name);

    // Reads the lines the piece ends; throws as readCopyLog does at the first that is wrong.
    void read(std::string_view piece);

    // The log, once the whole text has been read.
    CopyLog finish();

private:
    void readHeading(std::string_view heading) const;
    void readLine(std::string_view line);

    std::string name_;
    std::string rest_;  // a line begun and not yet ended
    CopyLog log_;
    std::uint32_t lines_ = 0;
    bool any_ = false;
};

// The records of a history, read with its identities noted, as if they had been copied.
CopyLog logOfEarlierExport(const data::History& history, std::string_view name);

// How one record of a history stands against the copy log.
enum class CopyState : std::uint8_t {
    fresh,    // never copied, or without an identity to tell
    copied,   // copied before, with the values it has
    changed,  // copied before with other values
};

// A history against a copy log: how each of its records stands (by its position), and what
// the log holds that the history does not.
struct CopiedBefore {
    std::vector<CopyState> states;
    // By position: the record of the log a record took, or noMatch.
    std::vector<std::size_t> matched;
    static constexpr std::size_t noMatch = static_cast<std::size_t>(-1);
    // For a changed record: the values it was copied with, by its position.
    std::vector<std::string> oldValues;
    // The log's records of the history's kind that no record of it took, although the history
    // reaches back past their time.
    std::vector<CopiedRecord> vanished;
    std::size_t copied = 0;  // copied or changed
    // The latest time any of those were copied, when known.
    std::optional<std::int64_t> lastCopy;
    // The time of the newest record of the history's kind that the log holds.
    std::optional<std::int64_t> newestCopied;
    // Whether the log holds any record of the history's kind: then a record without a time,
    // which nothing tells from one copied before, is named.
    bool holdsItsKind = false;
    std::string earlierExport;

    bool any() const { return copied > 0; }
};

// Matches each record of the history (read with its identities noted) with a record of the
// log of the same identity, in order: two records alike in the history take two of the log.
CopiedBefore matchCopied(const data::History& history, const CopyLog& log);

class IdentityIndex;

// The same against a log indexed before.
CopiedBefore matchCopied(const data::History& history, const IdentityIndex& indexed);

// What became of a record when its history was copied.
enum class RecordCopy : std::uint8_t {
    notCopied,  // its lines did not go (a part not copied): the log is not told of it
    counted,    // it counts as copied though its lines did not go (a choice left them out)
    pasted,     // its lines went to the bot
};

// The log once this history's records have been copied at `now`, each as `copies` says (by
// position): those it did not hold are added, those pasted again with other values take them;
// and it is cut to the most records of each kind it keeps. Given `matched`, the history as
// matchCopied matched it against this very log, each record keeps the match found there.
CopyLog withCopied(CopyLog log, const data::History& history, const std::vector<RecordCopy>& copies,
                   std::int64_t now, const CopiedBefore* matched = nullptr);

// Takes a piece of a copy log's text.
using CopyLogPut = std::function<void(std::string_view)>;

// The text of the log withCopied gives, written a piece at a time to `put` without building
// that log or holding its text whole.
void writeCopyLogWithCopied(const CopyLog& log, const data::History& history,
                            const std::vector<RecordCopy>& copies, std::int64_t now,
                            const CopiedBefore* matched, const CopyLogPut& put);

// The time of a record's identity as a number, when it is one.
std::optional<std::int64_t> timeOf(const data::RecordIdentity& identity);

}  // namespace velto::brevane::brevaner::review
