#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "exporter/data/History.h"
#include "exporter/data/HistoryKind.h"

namespace velto::brevane::brevaner::review {

struct CopyLog;

// The records of a copy log by their identities' hashes; it is built once, and every
// matching of a history against the log takes its records through an IdentityTaking.
class IdentityIndex {
public:
    explicit IdentityIndex(const CopyLog& log);

    const CopyLog& log() const { return log_; }

    // The time of a record of the log, read once with the index.
    std::optional<std::int64_t> timeOf(std::size_t record) const { return times_[record]; }

private:
    friend class IdentityTaking;

    struct Slot {
        std::uint64_t hash = 0;
        std::size_t record = noRecord;
    };
    static constexpr std::size_t noRecord = static_cast<std::size_t>(-1);

    const CopyLog& log_;
    // Open addressing, probed a slot after another: the records of one identity are met in the
    // log's order, and a look-up costs a miss of the cache or two where a search of a sorted
    // list cost one at each of its steps.
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::vector<std::optional<std::int64_t>> times_;
};

// One matching against an indexed log: each of its records is taken once at most.
class IdentityTaking {
public:
    explicit IdentityTaking(const IdentityIndex& index);

    // The first record of the log, in its order, of the same kind and identity that nothing
    // has taken yet; it is taken.
    std::optional<std::size_t> take(data::HistoryKind kind, const data::RecordIdentity& identity);

    bool taken(std::size_t record) const { return taken_[record]; }

private:
    const IdentityIndex& index_;
    std::vector<bool> taken_;
};

}  // namespace velto::brevane::brevaner::review
