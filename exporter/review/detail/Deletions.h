#pragma once

#include <cstddef>
#include <vector>

#include "exporter/data/History.h"

namespace velto::brevane::brevaner::review {

// What deleting records in game left among the records kept by their time, by the records'
// positions in the history.
struct Deletions {
    struct Pair {
        std::size_t deleted;
        std::size_t undo;
    };
    // A deleted record and the undo that names it and negates it.
    std::vector<Pair> pairs;
    // Deleted records with no undo among the kept records that pairs with them.
    std::vector<std::size_t> withoutUndo;
    // Undos whose deleted record is not among the kept records (older than the export, or
    // than the time chosen): their lines are what the bot has not been told yet.
    std::vector<std::size_t> loneUndos;
    // Undos that were deleted themselves: left as they are, whatever the officer chose, as
    // leaving out a link of such a chain would change the points.
    std::vector<std::size_t> undoneUndos;
    // Chains of them: a record, the undo that deleted it, the undo that deleted that one, and
    // so on, each link found among the kept records; their records are in none of the lists
    // above. `headLost`: the first is an undo whose record is not among the kept ones;
    // `broken`: the last was deleted by a record that is not among them.
    struct Chain {
        std::vector<std::size_t> records;
        bool headLost = false;
        bool broken = false;
    };
    std::vector<Chain> chains;
};

// The deleted records and their undos among the records that `kept` holds true for. An undo
// pairs with a deleted record when its timestamp is the number after the last '-' of the
// record's `deletedby` and its players and values are the record's negated; of two that could,
// the nearer in the file. A record pairs once at most.
Deletions findDeletions(const data::History& history, const std::vector<bool>& kept);

}  // namespace velto::brevane::brevaner::review
