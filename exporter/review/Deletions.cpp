#include "exporter/review/detail/Deletions.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace velto::brevane::brevaner::review {

namespace {

// The number after the last '-' of an index ("Maera-1700000000"): the time of the record it
// names. None when there is no dash, or no number of digits alone that fits in 64 bits.
std::optional<std::int64_t> timeOfIndex(std::string_view index) {
    const std::size_t dash = index.rfind('-');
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
        if (value > (max - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

std::size_t distance(std::size_t a, std::size_t b) {
    return a < b ? b - a : a - b;
}

}  // namespace

Deletions findDeletions(const data::History& history, const std::vector<bool>& kept) {
    Deletions found;
    // The undos that are not deleted themselves, by their time, each once at most.
    std::unordered_multimap<std::int64_t, const data::DeletionMark*> undosAt;
    std::unordered_map<std::size_t, bool> paired;
    for (const auto& mark : history.deletions) {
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
    for (const auto& mark : history.deletions) {
        const auto it = paired.find(mark.record);
        if (it != paired.end() && !it->second) {
            found.loneUndos.push_back(mark.record);
        }
    }
    return found;
}

}  // namespace velto::brevane::brevaner::review
