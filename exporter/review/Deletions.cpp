/*
 * Sorts the in-game deletions among the kept records into kinds: a deleted record paired with the
 * undo that deleted it, a deleted record with no undo found, an undo paired with no deleted
 * record, an undo that was deleted itself, and chains of undos that delete one another.
 * findDeletions fills the first lists from history.deletions, matching a deleted record to an undo
 * by the time in its deletedBy index and by negated contents. findChains then moves every record
 * it puts in a chain out of those lists, so it has to run after them.
 */
#include "exporter/review/detail/Deletions.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velto::brevane::brevaner::review {

namespace {

// The number after the last '-' of an index ("Maera-1700000000"): the time of the record it
// names. None when there is no dash, or no number of digits alone that fits in 64 bits.
std::optional<std::int64_t> timeOfIndex(std::string_view index) {
    const std::size_t dash = index.rfind('-');
    // A dash that ends the index leaves no digits, and an index with no dash has none either, so
    // neither names a time.
    if (dash == std::string_view::npos || dash + 1 == index.size()) {
        return std::nullopt;
    }
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (const char c : index.substr(dash + 1)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        const int digit = c - '0';
        // Checks before multiplying, so the value never passes the int64 maximum: for the digits
        // 9223372036854775808, value is 922337203685477580 at the last digit and (max - 8) / 10 is
        // 922337203685477579, so the index yields none; a final 7 instead yields the maximum
        // itself.
        if (value > (max - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

std::size_t distance(std::size_t a, std::size_t b) {
    // Subtracts the smaller position from the larger, so the unsigned result cannot wrap.
    return a < b ? b - a : a - b;
}

void erase(std::vector<std::size_t>& records, std::size_t record) {
    // Removes every occurrence of the record, not just the first.
    std::erase(records, record);
}

// The chains that begin at a deleted record no undo pairs with, or at an undo deleted itself
// whose record is not among the kept ones: each link the undo, deleted itself, that the record
// before names and negates. Their records leave the other lists.
void findChains(const data::History& history, const std::vector<bool>& kept, Deletions& found) {
    // Unlike the index in findDeletions, this one also holds undos that are deleted themselves, so
    // a link can lead from one undo to another; undos without a timestamp are left out.
    std::unordered_multimap<std::int64_t, const data::DeletionMark*> undosAt;
    std::unordered_map<std::size_t, const data::DeletionMark*> markOf;
    for (const auto& mark : history.deletions) {
        markOf.emplace(mark.record, &mark);
        const auto& time = history.notes[mark.record].timestamp;
        if (kept[mark.record] && !mark.deletes.empty() && time) {
            undosAt.emplace(*time, &mark);
        }
    }
    // Takes the first undo at the deletedBy time whose contents match, without the nearest-record
    // choice or the once-only pairing of findDeletions.
    const auto undoOf = [&](const data::DeletionMark& mark) -> const data::DeletionMark* {
        const auto time = timeOfIndex(mark.deletedBy);
        if (!time) {
            return nullptr;
        }
        const auto [first, last] = undosAt.equal_range(*time);
        for (auto it = first; it != last; ++it) {
            if (it->second->contents == mark.negatedContents) {
                return it->second;
            }
        }
        return nullptr;
    };
    // Marks each undo that some kept deleted record points at, so that an undone undo whose own
    // target is kept is not taken as the head of a lost chain.
    std::vector<bool> undoesAKeptRecord(history.notes.size(), false);
    for (const auto& mark : history.deletions) {
        if (kept[mark.record] && !mark.deletedBy.empty()) {
            if (const auto* undo = undoOf(mark)) {
                undoesAKeptRecord[undo->record] = true;
            }
        }
    }
    std::vector<bool> inChain(history.notes.size(), false);
    const auto follow = [&](std::size_t head, bool headLost) {
        const data::DeletionMark* link = undoOf(*markOf.at(head));
        if (link == nullptr || (!headLost && link->deletedBy.empty())) {
            return;  // no undo at all, or a plain pair: no chain
        }
        Deletions::Chain chain{{head}, headLost, false};
        inChain[head] = true;
        // Stops at an undo already in a chain, so a loop of undos ends and no record joins two
        // chains.
        while (link != nullptr && !inChain[link->record]) {
            chain.records.push_back(link->record);
            inChain[link->record] = true;
            link = link->deletedBy.empty() ? nullptr : undoOf(*link);
        }
        // The chain is broken when its last link was itself deleted by an undo not found here.
        chain.broken = !markOf.at(chain.records.back())->deletedBy.empty();
        for (const std::size_t record : chain.records) {
            erase(found.withoutUndo, record);
            erase(found.loneUndos, record);
            erase(found.undoneUndos, record);
        }
        found.chains.push_back(std::move(chain));
    };
    // Iterates over a copy, because follow erases records from these lists.
    for (const std::size_t head : std::vector<std::size_t>(found.withoutUndo)) {
        follow(head, false);
    }
    for (const std::size_t undo : std::vector<std::size_t>(found.undoneUndos)) {
        if (!inChain[undo] && !undoesAKeptRecord[undo]) {
            follow(undo, true);
        }
    }
}

}  // namespace

Deletions findDeletions(const data::History& history, const std::vector<bool>& kept) {
    Deletions found;
    // The undos that are not deleted themselves, by their time, each once at most.
    std::unordered_multimap<std::int64_t, const data::DeletionMark*> undosAt;
    std::unordered_map<std::size_t, bool> paired;
    for (const auto& mark : history.deletions) {
        // An undo that is deleted itself goes to undoneUndos and is never paired; one without a
        // timestamp cannot be found by time, so it stays unpaired and becomes a lone undo.
        if (!kept[mark.record] || mark.deletes.empty()) {
            continue;
        }
        if (!mark.deletedBy.empty()) {
            found.undoneUndos.push_back(mark.record);
            continue;
        }
        if (const auto& time = history.notes[mark.record].timestamp) {
            undosAt.emplace(*time, &mark);
        }
        paired.emplace(mark.record, false);
    }
    for (const auto& mark : history.deletions) {
        if (!kept[mark.record] || mark.deletedBy.empty() || !mark.deletes.empty()) {
            continue;
        }
        const data::DeletionMark* nearest = nullptr;
        if (const auto time = timeOfIndex(mark.deletedBy)) {
            const auto [first, last] = undosAt.equal_range(*time);
            for (auto it = first; it != last; ++it) {
                const data::DeletionMark* undo = it->second;
                // Each undo pairs at most once; among the unpaired undos at that time with
                // matching contents, the one whose record is nearest wins, and on a tie the first
                // one seen in the bucket wins.
                if (paired[undo->record] || undo->contents != mark.negatedContents) {
                    continue;
                }
                if (nearest == nullptr ||
                    distance(undo->record, mark.record) < distance(nearest->record, mark.record)) {
                    nearest = undo;
                }
            }
        }
        if (nearest != nullptr) {
            paired[nearest->record] = true;
            found.pairs.push_back({mark.record, nearest->record});
        } else {
            found.withoutUndo.push_back(mark.record);
        }
    }
    // Walks history.deletions rather than the map, so lone undos come out in history order.
    for (const auto& mark : history.deletions) {
        const auto it = paired.find(mark.record);
        if (it != paired.end() && !it->second) {
            found.loneUndos.push_back(mark.record);
        }
    }
    findChains(history, kept, found);
    return found;
}

}  // namespace velto::brevane::brevaner::review
