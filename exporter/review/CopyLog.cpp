#include "exporter/review/CopyLog.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "exporter/models/DataModel.h"
#include "exporter/parsers/FieldReading.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/review/detail/IdentityIndex.h"

namespace velto::brevane::brevaner::review {

namespace {

using parsers::Failure;
using parsers::ImportError;

constexpr std::string_view copyLogName = "quilmere copy log ";
constexpr std::size_t fieldsOfARecord = 6;
// The most bytes a version of the format takes after its name, in a heading read whole.
constexpr std::size_t longestVersion = 64;

// The bytes a field escapes: the field separator, line breaks, NUL, and the escape itself.
constexpr bool escapedByte(char c) {
    return c == '\\' || c == '\t' || c == '\n' || c == '\r' || c == '\0';
}

char escapeOf(char c) {
    switch (c) {
        case '\t':
            return 't';
        case '\n':
            return 'n';
        case '\r':
            return 'r';
        case '\0':
            return '0';
        default:
            return c;
    }
}

// Whether none of the eight bytes of a word is one a field escapes: none below 0x20 (the test
// of a byte's top bit after subtracting leaves bytes of 0x80 and over alone) and none a
// backslash.
constexpr bool plainWord(std::uint64_t word) {
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t tops = 0x8080808080808080ull;
    const std::uint64_t slashes = word ^ (ones * '\\');
    return (((word - ones * 0x20) & ~word) | ((slashes - ones) & ~slashes)) & tops ? false : true;
}

// The length of the field's first run of bytes that need no escape, eight at a time: the
// player lists that make most of a log are long and plain.
std::size_t plainPrefix(std::string_view field) {
    std::size_t at = 0;
    for (; at + 8 <= field.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, field.data() + at, sizeof word);
        if (!plainWord(word)) {
            break;
        }
    }
    while (at < field.size() && !escapedByte(field[at])) {
        ++at;
    }
    return at;
}

void appendEscaped(std::string& out, std::string_view field) {
    while (true) {
        const std::size_t plain = plainPrefix(field);
        out.append(field.data(), plain);
        if (plain == field.size()) {
            return;
        }
        out += '\\';
        out += escapeOf(field[plain]);
        field.remove_prefix(plain + 1);
    }
}

// The field as it was before it was escaped, in `text`; false for an escape that is none of
// ours.
bool unescapeInto(std::string& text, std::string_view field) {
    const void* slash = std::memchr(field.data(), '\\', field.size());
    if (slash == nullptr) {
        text.assign(field);
        return true;
    }
    text.clear();
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            text += field[i];
            continue;
        }
        if (++i == field.size()) {
            return false;
        }
        switch (field[i]) {
            case '\\':
                text += '\\';
                break;
            case 't':
                text += '\t';
                break;
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case '0':
                text += '\0';
                break;
            default:
                return false;
        }
    }
    return true;
}

const char* kindName(data::HistoryKind kind) {
    return kind == data::HistoryKind::loot ? "loot" : "dkp";
}

[[noreturn]] void failDamaged(std::string_view name, std::uint32_t line) {
    throw Failure<std::runtime_error>(
        ImportError::Problem::damaged,
        fmt::format("Damaged copy log '{}': line {} is no record of one.", name, line), {line, ""});
}

// A line of the log, without its line break, as the record it holds.
std::optional<CopiedRecord> recordOf(std::string_view line) {
    std::array<std::string_view, fieldsOfARecord> fields;
    for (std::size_t field = 0;; ++field) {
        if (field == fieldsOfARecord) {
            return std::nullopt;
        }
        const std::size_t tab = line.find('\t');
        fields[field] = line.substr(0, tab);
        if (tab == std::string_view::npos) {
            if (field + 1 != fieldsOfARecord) {
                return std::nullopt;
            }
            break;
        }
        line.remove_prefix(tab + 1);
    }
    if ((fields[0] != "dkp" && fields[0] != "loot") || fields[1].empty()) {
        return std::nullopt;
    }
    CopiedRecord record;
    record.kind = fields[0] == "loot" ? data::HistoryKind::loot : data::HistoryKind::dkp;
    data::RecordIdentity& identity = record.identity;
    if (!unescapeInto(identity.time, fields[1]) || !unescapeInto(identity.first, fields[2]) ||
        !unescapeInto(identity.second, fields[3]) || !unescapeInto(identity.values, fields[4])) {
        return std::nullopt;
    }
    if (!fields[5].empty()) {
        const auto copied = parsers::readInt64Bits(fields[5]);
        if (!copied || fields[5].find_first_not_of("0123456789") != std::string_view::npos) {
            return std::nullopt;
        }
        record.copiedAt = copied;
    }
    return record;
}

// A hash of what tells records apart. A player list, the longest part, is known well enough by
// its length and its ends: records alike in all of that but not the same are compared whole.
std::uint64_t identityHash(data::HistoryKind kind, const data::RecordIdentity& identity) {
    constexpr std::size_t end = 16;
    const std::string_view second = identity.second;
    std::uint64_t hash = static_cast<std::uint64_t>(kind) + 1;
    for (const std::string_view field :
         {std::string_view(identity.time), std::string_view(identity.first), second.substr(0, end),
          second.size() > end ? second.substr(second.size() - end) : ""}) {
        hash = (hash ^ models::nameHash(field)) * 0x100000001B3ull;
    }
    return hash ^ second.size();
}

// The oldest and the newest time among a history's records that have one.
std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>> spanOf(
    const data::History& history) {
    std::optional<std::int64_t> oldest;
    std::optional<std::int64_t> newest;
    for (const auto& notes : history.notes) {
        if (notes.timestamp) {
            oldest = std::min(oldest.value_or(*notes.timestamp), *notes.timestamp);
            newest = std::max(newest.value_or(*notes.timestamp), *notes.timestamp);
        }
    }
    return {oldest, newest};
}

std::size_t kindIndex(data::HistoryKind kind) {
    return kind == data::HistoryKind::loot ? 1 : 0;
}

// Whether the next record of its kind goes, of the `dropped` still to go; it is counted off.
bool goes(std::array<std::size_t, 2>& dropped, data::HistoryKind kind) {
    std::size_t& left = dropped[kindIndex(kind)];
    if (left == 0) {
        return false;
    }
    --left;
    return true;
}

// A copy log's text, a record at a time: kept whole, or handed on a piece at a time.
class LogText {
public:
    // The whole text, with room for the log's records.
    explicit LogText(const CopyLog& log) {
        std::size_t guess = copyLogHeading.size() + 1;
        for (const auto& record : log.records) {
            constexpr std::size_t kindTabsTimeBreak = 24;
            const data::RecordIdentity& identity = record.identity;
            guess += identity.time.size() + identity.first.size() + identity.second.size() +
                     identity.values.size() + kindTabsTimeBreak;
        }
        text_.reserve(guess);
        text_.append(copyLogHeading).append(1, '\n');
    }

    // Pieces of the text, each of about `pieceSize` bytes, to `put`.
    explicit LogText(const CopyLogPut& put) : put_(&put) {
        text_.reserve(pieceSize + pieceSize / 4);
        text_.append(copyLogHeading).append(1, '\n');
    }

    void add(data::HistoryKind kind, const data::RecordIdentity& identity, std::string_view values,
             std::optional<std::int64_t> copiedAt) {
        text_ += kindName(kind);
        for (const std::string_view field :
             {std::string_view(identity.time), std::string_view(identity.first),
              std::string_view(identity.second), values}) {
            text_ += '\t';
            appendEscaped(text_, field);
        }
        text_ += '\t';
        if (copiedAt) {
            fmt::format_to(std::back_inserter(text_), "{}", *copiedAt);
        }
        text_ += '\n';
        if (put_ != nullptr && text_.size() >= pieceSize) {
            (*put_)(text_);
            text_.clear();
        }
    }

    // The text, or what is left of it to put.
    std::string finish() {
        if (put_ != nullptr) {
            (*put_)(text_);
            text_.clear();
        }
        return std::move(text_);
    }

private:
    // Large enough that handing a piece on costs nothing to speak of, small enough that a log
    // of any size is written in little memory.
    static constexpr std::size_t pieceSize = 1 << 20;

    const CopyLogPut* put_ = nullptr;
    std::string text_;
};

// What copying a history changes in a log (see withCopied): the records of the log that take
// the values they were pasted with again (with the history's record that gave them, in the
// log's order), the history's records it adds, and how many of each kind go, oldest first.
struct LogChanges {
    std::vector<std::pair<std::size_t, std::size_t>> revalued;
    std::vector<std::size_t> added;
    std::array<std::size_t, 2> dropped{};

    LogChanges(const CopyLog& log, const data::History& history,
               const std::vector<RecordCopy>& copies, const CopiedBefore* matched) {
        std::optional<IdentityIndex> index;
        std::optional<IdentityTaking> taking;
        if (matched == nullptr) {
            taking.emplace(index.emplace(log));
        }
        for (std::size_t record = 0; record < history.identities.size(); ++record) {
            const data::RecordIdentity& identity = history.identities[record];
            const RecordCopy copy = record < copies.size() ? copies[record] : RecordCopy::notCopied;
            if (identity.empty() || copy == RecordCopy::notCopied) {
                continue;
            }
            std::optional<std::size_t> found;
            if (taking) {
                found = taking->take(history.kind, identity);
            } else if (matched->matched[record] != CopiedBefore::noMatch) {
                found = matched->matched[record];
            }
            if (!found) {
                added.push_back(record);
            } else if (copy == RecordCopy::pasted &&
                       log.records[*found].identity.values != identity.values) {
                revalued.emplace_back(*found, record);
            }
        }
        std::sort(revalued.begin(), revalued.end());
        std::array<std::size_t, 2> kept{};
        for (const auto& record : log.records) {
            ++kept[kindIndex(record.kind)];
        }
        kept[kindIndex(history.kind)] += added.size();
        for (std::size_t kind = 0; kind < kept.size(); ++kind) {
            dropped[kind] = kept[kind] > copyLogRecordsKept ? kept[kind] - copyLogRecordsKept : 0;
        }
    }
};

}  // namespace

IdentityIndex::IdentityIndex(const CopyLog& log) : log_(log) {
    std::size_t size = 16;
    while (size < 2 * log.records.size()) {
        size *= 2;
    }
    slots_.resize(size);
    mask_ = size - 1;
    times_.reserve(log.records.size());
    for (std::size_t i = 0; i < log.records.size(); ++i) {
        const CopiedRecord& record = log.records[i];
        times_.push_back(review::timeOf(record.identity));
        const std::uint64_t hash = identityHash(record.kind, record.identity);
        std::size_t slot = hash & mask_;
        while (slots_[slot].record != noRecord) {
            slot = (slot + 1) & mask_;
        }
        slots_[slot] = {hash, i};
    }
}

IdentityTaking::IdentityTaking(const IdentityIndex& index)
    : index_(index), taken_(index.log().records.size(), false) {}

std::optional<std::size_t> IdentityTaking::take(data::HistoryKind kind,
                                                const data::RecordIdentity& identity) {
    const std::uint64_t hash = identityHash(kind, identity);
    const auto& slots = index_.slots_;
    for (std::size_t slot = hash & index_.mask_; slots[slot].record != IdentityIndex::noRecord;
         slot = (slot + 1) & index_.mask_) {
        const std::size_t at = slots[slot].record;
        if (slots[slot].hash != hash || taken_[at]) {
            continue;
        }
        const CopiedRecord& record = index_.log().records[at];
        if (record.kind == kind && record.identity.sameRecord(identity)) {
            taken_[at] = true;
            return at;
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> timeOf(const data::RecordIdentity& identity) {
    return parsers::readInt64Bits(identity.time);
}

std::string copyLogText(const CopyLog& log) {
    LogText text(log);
    for (const auto& record : log.records) {
        text.add(record.kind, record.identity, record.identity.values, record.copiedAt);
    }
    return text.finish();
}

CopyLogReader::CopyLogReader(std::string_view name) : name_(name) {}

void CopyLogReader::read(std::string_view piece) {
    any_ = any_ || !piece.empty();
    while (!piece.empty()) {
        const std::size_t end = piece.find('\n');
        if (end == std::string_view::npos) {
            rest_.append(piece);
            // A first line longer than any heading of ours is no copy log: the rest of such a
            // file is not read.
            if (lines_ == 0 && rest_.size() > copyLogName.size() + longestVersion &&
                rest_.compare(0, copyLogName.size(), copyLogName) != 0) {
                readHeading(rest_);
            }
            return;
        }
        if (rest_.empty()) {
            readLine(piece.substr(0, end));
        } else {
            rest_.append(piece.substr(0, end));
            readLine(rest_);
            rest_.clear();
        }
        piece.remove_prefix(end + 1);
    }
}

CopyLog CopyLogReader::finish() {
    if (!any_) {
        throw Failure<std::logic_error>(ImportError::Problem::empty,
                                        fmt::format("Copy log '{}' is empty.", name_));
    }
    if (!rest_.empty() || lines_ == 0) {
        if (lines_ == 0) {
            readHeading(rest_);
        }
        failDamaged(name_, lines_ + 1);  // cut short inside its last line
    }
    return std::move(log_);
}

void CopyLogReader::readHeading(std::string_view heading) const {
    if (heading == copyLogHeading) {
        return;
    }
    if (heading.substr(0, copyLogName.size()) == copyLogName) {
        throw Failure<std::logic_error>(
            ImportError::Problem::newerCopyLog,
            fmt::format("Copy log '{}' is of format '{}', which this program does not read.", name_,
                        heading));
    }
    throw Failure<std::logic_error>(
        ImportError::Problem::notACopyLog,
        fmt::format("No copy log in '{}': its first line is not '{}'.", name_, copyLogHeading));
}

void CopyLogReader::readLine(std::string_view line) {
    if (++lines_ == 1) {
        readHeading(line);
        return;
    }
    auto record = recordOf(line);
    if (!record) {
        failDamaged(name_, lines_);
    }
    log_.records.push_back(std::move(*record));
}

CopyLog readCopyLog(std::string_view text, std::string_view name) {
    CopyLogReader reader(name);
    reader.read(text);
    return reader.finish();
}

CopyLog logOfEarlierExport(const data::History& history, std::string_view name) {
    CopyLog log;
    log.earlierExport = std::string(name);
    for (const auto& identity : history.identities) {
        if (!identity.empty()) {
            log.records.push_back({history.kind, identity, std::nullopt});
        }
    }
    return log;
}

CopiedBefore matchCopied(const data::History& history, const CopyLog& log) {
    return matchCopied(history, IdentityIndex(log));
}

CopiedBefore matchCopied(const data::History& history, const IdentityIndex& indexed) {
    const CopyLog& log = indexed.log();
    CopiedBefore before;
    before.earlierExport = log.earlierExport;
    const std::size_t count = history.identities.size();
    before.states.assign(history.notes.size(), CopyState::fresh);
    before.matched.assign(history.notes.size(), CopiedBefore::noMatch);
    before.oldValues.resize(history.notes.size());
    IdentityTaking index(indexed);
    for (std::size_t record = 0; record < count; ++record) {
        const data::RecordIdentity& identity = history.identities[record];
        if (identity.empty()) {
            continue;
        }
        const auto found = index.take(history.kind, identity);
        if (!found) {
            continue;
        }
        const CopiedRecord& copied = log.records[*found];
        before.matched[record] = *found;
        ++before.copied;
        if (copied.copiedAt) {
            before.lastCopy =
                std::max(before.lastCopy.value_or(*copied.copiedAt), *copied.copiedAt);
        }
        if (copied.identity.values == identity.values) {
            before.states[record] = CopyState::copied;
        } else {
            before.states[record] = CopyState::changed;
            before.oldValues[record] = copied.identity.values;
        }
    }
    const auto [oldest, newest] = spanOf(history);
    for (std::size_t i = 0; i < log.records.size(); ++i) {
        const CopiedRecord& copied = log.records[i];
        if (copied.kind != history.kind) {
            continue;
        }
        before.holdsItsKind = true;
        const auto time = indexed.timeOf(i);
        if (time) {
            before.newestCopied = std::max(before.newestCopied.value_or(*time), *time);
        }
        if (!index.taken(i) && time && oldest && *time > *oldest && *time <= *newest) {
            before.vanished.push_back(copied);
        }
    }
    return before;
}

CopyLog withCopied(CopyLog log, const data::History& history, const std::vector<RecordCopy>& copies,
                   std::int64_t now, const CopiedBefore* matched) {
    const LogChanges changes(log, history, copies, matched);
    for (const auto& [record, from] : changes.revalued) {
        log.records[record].identity.values = history.identities[from].values;
        log.records[record].copiedAt = now;
    }
    for (const std::size_t from : changes.added) {
        log.records.push_back({history.kind, history.identities[from], now});
    }
    auto dropped = changes.dropped;
    std::erase_if(log.records,
                  [&dropped](const CopiedRecord& record) { return goes(dropped, record.kind); });
    return log;
}

void writeCopyLogWithCopied(const CopyLog& log, const data::History& history,
                            const std::vector<RecordCopy>& copies, std::int64_t now,
                            const CopiedBefore* matched, const CopyLogPut& put) {
    const LogChanges changes(log, history, copies, matched);
    auto dropped = changes.dropped;
    LogText text(put);
    auto revalued = changes.revalued.begin();
    for (std::size_t i = 0; i < log.records.size(); ++i) {
        const CopiedRecord& record = log.records[i];
        const bool takesNew = revalued != changes.revalued.end() && revalued->first == i;
        if (!goes(dropped, record.kind)) {
            if (takesNew) {
                text.add(record.kind, record.identity, history.identities[revalued->second].values,
                         now);
            } else {
                text.add(record.kind, record.identity, record.identity.values, record.copiedAt);
            }
        }
        revalued += takesNew ? 1 : 0;
    }
    for (const std::size_t from : changes.added) {
        if (!goes(dropped, history.kind)) {
            const data::RecordIdentity& identity = history.identities[from];
            text.add(history.kind, identity, identity.values, now);
        }
    }
    text.finish();
}

}  // namespace velto::brevane::brevaner::review
