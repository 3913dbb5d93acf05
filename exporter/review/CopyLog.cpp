#include "exporter/review/CopyLog.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "exporter/models/DataModel.h"
#include "exporter/parsers/FieldReading.h"
#include "exporter/parsers/ImportError.h"

namespace velto::brevane::brevaner::review {

namespace {

using parsers::Failure;
using parsers::ImportError;

constexpr std::string_view copyLogName = "quilmere copy log ";
constexpr std::size_t fieldsOfARecord = 6;

void appendEscaped(std::string& out, std::string_view field) {
    for (const char c : field) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                out += c;
        }
    }
}

// The field as it was before it was escaped; none for an escape that is none of ours.
std::optional<std::string> unescaped(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            text += field[i];
            continue;
        }
        if (++i == field.size()) {
            return std::nullopt;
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
                return std::nullopt;
        }
    }
    return text;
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
    std::vector<std::string> fields;
    while (true) {
        const std::size_t tab = line.find('\t');
        auto field = unescaped(line.substr(0, tab));
        if (!field) {
            return std::nullopt;
        }
        fields.push_back(std::move(*field));
        if (tab == std::string_view::npos) {
            break;
        }
        line.remove_prefix(tab + 1);
    }
    if (fields.size() != fieldsOfARecord || (fields[0] != "dkp" && fields[0] != "loot") ||
        fields[1].empty()) {
        return std::nullopt;
    }
    CopiedRecord record;
    record.kind = fields[0] == "loot" ? data::HistoryKind::loot : data::HistoryKind::dkp;
    record.identity = {fields[1], fields[2], fields[3], fields[4]};
    if (!fields[5].empty()) {
        const auto copied = parsers::readInt64Bits(fields[5]);
        if (!copied || fields[5].find_first_not_of("0123456789") != std::string::npos) {
            return std::nullopt;
        }
        record.copiedAt = copied;
    }
    return record;
}

std::uint64_t identityHash(data::HistoryKind kind, const data::RecordIdentity& identity) {
    std::uint64_t hash = static_cast<std::uint64_t>(kind) + 1;
    for (const std::string* field : {&identity.time, &identity.first, &identity.second}) {
        hash = (hash ^ models::nameHash(*field)) * 0x100000001B3ull;
    }
    return hash;
}

// The records of a log by their identities' hashes, each taken once at most.
class LogIndex {
public:
    explicit LogIndex(const CopyLog& log) : log_(log), taken_(log.records.size(), false) {
        for (std::size_t i = 0; i < log.records.size(); ++i) {
            const CopiedRecord& record = log.records[i];
            byIdentity_.emplace(identityHash(record.kind, record.identity), i);
        }
    }

    // The first record of the log, in its order, of the same kind and identity that no record
    // has taken yet; it is taken.
    std::optional<std::size_t> take(data::HistoryKind kind, const data::RecordIdentity& identity) {
        const auto [first, last] = byIdentity_.equal_range(identityHash(kind, identity));
        std::optional<std::size_t> found;
        for (auto it = first; it != last; ++it) {
            const CopiedRecord& record = log_.records[it->second];
            if (!taken_[it->second] && record.kind == kind &&
                record.identity.sameRecord(identity) && (!found || it->second < *found)) {
                found = it->second;
            }
        }
        if (found) {
            taken_[*found] = true;
        }
        return found;
    }

    bool taken(std::size_t record) const { return taken_[record]; }

private:
    const CopyLog& log_;
    std::unordered_multimap<std::uint64_t, std::size_t> byIdentity_;
    std::vector<bool> taken_;
};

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

}  // namespace

std::optional<std::int64_t> timeOf(const data::RecordIdentity& identity) {
    return parsers::readInt64Bits(identity.time);
}

std::string copyLogText(const CopyLog& log) {
    std::string text(copyLogHeading);
    text += '\n';
    for (const auto& record : log.records) {
        text += kindName(record.kind);
        for (const std::string* field : {&record.identity.time, &record.identity.first,
                                         &record.identity.second, &record.identity.values}) {
            text += '\t';
            appendEscaped(text, *field);
        }
        text += '\t';
        if (record.copiedAt) {
            text += std::to_string(*record.copiedAt);
        }
        text += '\n';
    }
    return text;
}

CopyLog readCopyLog(std::string_view text, std::string_view name) {
    if (text.empty()) {
        throw Failure<std::logic_error>(ImportError::Problem::empty,
                                        fmt::format("Copy log '{}' is empty.", name));
    }
    const std::size_t firstEnd = text.find('\n');
    const std::string_view heading = text.substr(0, firstEnd);
    if (heading != copyLogHeading) {
        if (heading.substr(0, copyLogName.size()) == copyLogName) {
            throw Failure<std::logic_error>(
                ImportError::Problem::newerCopyLog,
                fmt::format("Copy log '{}' is of format '{}', which this program does not read.",
                            name, heading));
        }
        throw Failure<std::logic_error>(
            ImportError::Problem::notACopyLog,
            fmt::format("No copy log in '{}': its first line is not '{}'.", name, copyLogHeading));
    }
    if (firstEnd == std::string_view::npos) {
        failDamaged(name, 1);
    }
    CopyLog log;
    std::uint32_t number = 1;
    for (std::string_view rest = text.substr(firstEnd + 1); !rest.empty();) {
        ++number;
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            failDamaged(name, number);  // cut short inside its last line
        }
        auto record = recordOf(rest.substr(0, end));
        if (!record) {
            failDamaged(name, number);
        }
        log.records.push_back(std::move(*record));
        rest.remove_prefix(end + 1);
    }
    return log;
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
    CopiedBefore before;
    before.earlierExport = log.earlierExport;
    const std::size_t count = history.identities.size();
    before.states.assign(history.notes.size(), CopyState::fresh);
    before.oldValues.resize(history.notes.size());
    LogIndex index(log);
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
        const auto time = timeOf(copied.identity);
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
                   std::int64_t now) {
    LogIndex index(log);
    std::vector<CopiedRecord> added;
    for (std::size_t record = 0; record < history.identities.size(); ++record) {
        const data::RecordIdentity& identity = history.identities[record];
        const RecordCopy copy = record < copies.size() ? copies[record] : RecordCopy::notCopied;
        if (identity.empty() || copy == RecordCopy::notCopied) {
            continue;
        }
        const auto found = index.take(history.kind, identity);
        if (!found) {
            added.push_back({history.kind, identity, now});
        } else if (copy == RecordCopy::pasted &&
                   log.records[*found].identity.values != identity.values) {
            log.records[*found].identity.values = identity.values;
            log.records[*found].copiedAt = now;
        }
    }
    std::move(added.begin(), added.end(), std::back_inserter(log.records));
    // The oldest copied of each kind go first, once a kind holds more than the log keeps.
    for (const auto kind : {data::HistoryKind::dkp, data::HistoryKind::loot}) {
        std::size_t ofKind = static_cast<std::size_t>(
            std::count_if(log.records.begin(), log.records.end(),
                          [kind](const CopiedRecord& record) { return record.kind == kind; }));
        if (ofKind <= copyLogRecordsKept) {
            continue;
        }
        std::size_t dropped = ofKind - copyLogRecordsKept;
        std::erase_if(log.records, [&](const CopiedRecord& record) {
            if (dropped > 0 && record.kind == kind) {
                --dropped;
                return true;
            }
            return false;
        });
    }
    return log;
}

}  // namespace velto::brevane::brevaner::review
