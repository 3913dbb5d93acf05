/*
 * Matches a history's records against a copy log and works out the log after a copy. IdentityIndex
 * puts the log's records in an open-addressing hash table keyed by identityHash, and
 * IdentityTaking probes it, marking each log record taken once, so two alike history records take
 * two log records. matchCopied uses that to mark each record fresh, copied or changed, and to find
 * untaken log records inside the history's time span. LogChanges works out what to revalue, add
 * and drop; withCopied applies it to a log, and writeCopyLogWithCopied streams the same result to
 * LogText without building the log.
 */
#include "exporter/review/CopyLog.h"

#include <algorithm>
#include <array>

#include "exporter/models/DataModel.h"
#include "exporter/parsers/FieldReading.h"
#include "exporter/review/detail/IdentityIndex.h"
#include "exporter/review/detail/LogText.h"

namespace velto::brevane::brevaner::review {

namespace {

// A hash of what tells records apart. A player list, the longest part, is known well enough by
// its length and its ends: records alike in all of that but not the same are compared whole.
std::uint64_t identityHash(data::HistoryKind kind, const data::RecordIdentity& identity) {
    // A player list longer than 16 bytes hashes its first and last 16 (overlapping when under 32);
    // a shorter one hashes whole, with an empty tail.
    constexpr std::size_t end = 16;
    const std::string_view second = identity.second;
    // Seeding with the kind keeps records of different kinds apart even when all their fields
    // agree.
    std::uint64_t hash = static_cast<std::uint64_t>(kind) + 1;
    for (const std::string_view field :
         {std::string_view(identity.time), std::string_view(identity.first), second.substr(0, end),
          second.size() > end ? second.substr(second.size() - end) : ""}) {
        // Each field is folded in by xor, then multiply, so the order of the fields matters.
        hash = (hash ^ models::nameHash(field)) * 0x100000001B3ull;
    }
    // The full length tells apart lists with the same ends and different lengths; equal hashes
    // still get a whole comparison in take.
    return hash ^ second.size();
}

// The oldest and the newest time among a history's records that have one.
std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>> spanOf(
    const data::History& history) {
    std::optional<std::int64_t> oldest;
    std::optional<std::int64_t> newest;
    for (const auto& notes : history.notes) {
        if (notes.timestamp) {
            // value_or seeds each bound with the first timestamp found, so records without a time
            // are passed over, and a history with no times gives two nones.
            oldest = std::min(oldest.value_or(*notes.timestamp), *notes.timestamp);
            newest = std::max(newest.value_or(*notes.timestamp), *notes.timestamp);
        }
    }
    return {oldest, newest};
}

std::size_t kindIndex(data::HistoryKind kind) {
    // Loot counts in slot 1 and every other kind in slot 0; the two-slot arrays below rely on
    // this.
    return kind == data::HistoryKind::loot ? 1 : 0;
}

// Whether the next record of its kind goes, of the `dropped` still to go; it is counted off.
bool goes(std::array<std::size_t, 2>& dropped, data::HistoryKind kind) {
    std::size_t& left = dropped[kindIndex(kind)];
    // Records are visited oldest first, so the first `left` records of a kind are the ones that
    // go, and every later one stays.
    if (left == 0) {
        return false;
    }
    --left;
    return true;
}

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
        // Without an earlier match the log is indexed here; with one, matchCopied's matches are
        // reused, so both see the same pairs.
        if (matched == nullptr) {
            taking.emplace(index.emplace(log));
        }
        for (std::size_t record = 0; record < history.identities.size(); ++record) {
            const data::RecordIdentity& identity = history.identities[record];
            // A copies vector shorter than the identities reads as notCopied for the positions
            // past its end.
            const RecordCopy copy = record < copies.size() ? copies[record] : RecordCopy::notCopied;
            // Records without an identity, or not copied, neither take a log record nor are added.
            if (identity.empty() || copy == RecordCopy::notCopied) {
                continue;
            }
            std::optional<std::size_t> found;
            if (taking) {
                found = taking->take(history.kind, identity);
            } else if (matched->matched[record] != CopiedBefore::noMatch) {
                found = matched->matched[record];
            }
            // An unmatched record is added; a matched one is revalued only when pasted with values
            // other than the log's, and a counted one keeps the logged values.
            if (!found) {
                added.push_back(record);
            } else if (copy == RecordCopy::pasted &&
                       log.records[*found].identity.values != identity.values) {
                revalued.emplace_back(*found, record);
            }
        }
        // Sorted by log position, so writeCopyLogWithCopied can walk revalued in step with the
        // log's records.
        std::sort(revalued.begin(), revalued.end());
        std::array<std::size_t, 2> kept{};
        for (const auto& record : log.records) {
            ++kept[kindIndex(record.kind)];
        }
        // Every added record has the history's kind, so only that count grows.
        kept[kindIndex(history.kind)] += added.size();
        for (std::size_t kind = 0; kind < kept.size(); ++kind) {
            // For example, 100003 records of a kind against a cap of 100000 drops 3 of them,
            // oldest first; at or under the cap none go.
            dropped[kind] = kept[kind] > copyLogRecordsKept ? kept[kind] - copyLogRecordsKept : 0;
        }
    }
};

}  // namespace

IdentityIndex::IdentityIndex(const CopyLog& log) : log_(log) {
    // The size is the smallest power of two of at least 16 and at least twice the record count: 8
    // records give 16, 10 give 32. The load stays at half or less, and mask_ works as a modulo.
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
        // Linear probing: a taken slot moves on to the next, wrapping through the mask; at half
        // load or less a free slot is always found.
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
    // The probe stops at the first empty slot, where insertion would have stopped, so every record
    // of this hash lies before it.
    for (std::size_t slot = hash & index_.mask_; slots[slot].record != IdentityIndex::noRecord;
         slot = (slot + 1) & index_.mask_) {
        const std::size_t at = slots[slot].record;
        // Records of equal hash sit in insertion order along the probe, so the earliest untaken
        // one in the log is taken first.
        if (slots[slot].hash != hash || taken_[at]) {
            continue;
        }
        const CopiedRecord& record = index_.log().records[at];
        // An equal hash is only a hint: the kind and sameRecord decide.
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

CopyLog logOfEarlierExport(const data::History& history, std::string_view name) {
    CopyLog log;
    log.earlierExport = std::string(name);
    // Records without an identity are left out, as nothing could match them, and copiedAt stays
    // none, read as copied earlier.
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
        // Counts copied and changed records alike, as CopiedBefore::copied says.
        ++before.copied;
        if (copied.copiedAt) {
            before.lastCopy =
                std::max(before.lastCopy.value_or(*copied.copiedAt), *copied.copiedAt);
        }
        // The same values mark the record copied; other values mark it changed and keep the values
        // it was copied with.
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
        // Only untaken records of the history's kind whose time lies after the oldest and at or
        // before the newest vanish. With a history from 100 to 200, a record at 150 vanishes,
        // while ones at 100 or 250 do not.
        if (!index.taken(i) && time && oldest && *time > *oldest && *time <= *newest) {
            before.vanished.push_back(copied);
        }
    }
    return before;
}

CopyLog withCopied(CopyLog log, const data::History& history, const std::vector<RecordCopy>& copies,
                   std::int64_t now, const CopiedBefore* matched) {
    // Revalued records take `now` as their copy time; added ones are appended after every log
    // record, so as the newest they are the last to be dropped.
    const LogChanges changes(log, history, copies, matched);
    for (const auto& [record, from] : changes.revalued) {
        log.records[record].identity.values = history.identities[from].values;
        log.records[record].copiedAt = now;
    }
    for (const std::size_t from : changes.added) {
        log.records.push_back({history.kind, history.identities[from], now});
    }
    auto dropped = changes.dropped;
    // erase_if visits the records in order, so goes drops the first `dropped` records of each
    // kind.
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
        // revalued holds distinct positions sorted ascending, so one iterator moving with i meets
        // each of them once.
        const bool takesNew = revalued != changes.revalued.end() && revalued->first == i;
        if (!goes(dropped, record.kind)) {
            if (takesNew) {
                text.add(record.kind, record.identity, history.identities[revalued->second].values,
                         now);
            } else {
                text.add(record.kind, record.identity, record.identity.values, record.copiedAt);
            }
        }
        // The iterator moves on even when the record was dropped, so it never falls behind i.
        revalued += takesNew ? 1 : 0;
    }
    // Added records come after the log's own records and use the drop counts those left, in the
    // same order and with the same drops as withCopied.
    for (const std::size_t from : changes.added) {
        if (!goes(dropped, history.kind)) {
            const data::RecordIdentity& identity = history.identities[from];
            text.add(history.kind, identity, identity.values, now);
        }
    }
    text.finish();
}

}  // namespace velto::brevane::brevaner::review
