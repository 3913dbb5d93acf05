#include "exporter/review/Selection.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "exporter/data/DkpEntry.h"
#include "exporter/data/LootEntry.h"
#include "exporter/review/EntryKinds.h"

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

bool keeps(const data::RecordSource& source, const Since& since) {
    return !since || !source.timestamp || *source.timestamp >= *since;
}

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
        if (const auto& time = history.sources[mark.record].timestamp) {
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

Selection::Selection(const data::History& history, const Choices& choices)
    : history_(history), choices_(choices), inTime_(history.sources.size()) {
    for (std::size_t record = 0; record < history.sources.size(); ++record) {
        inTime_[record] = keeps(history.sources[record], choices.since);
    }
    deletions_ = findDeletions(history, inTime_);
    kept_ = inTime_;
    if (choices.skipDeleted) {
        for (const auto& pair : deletions_.pairs) {
            kept_[pair.deleted] = false;
            kept_[pair.undo] = false;
        }
    }
}

bool Selection::keepsEntry(const data::DataEntry& entry) const {
    return !choices_.skipEmpty || !namesNobody(entry).value_or(false);
}

std::string keptCommands(const Selection& selection) {
    std::string commands;
    selection.forEachEntry(
        [&commands](const data::DataEntry& entry) { commands += entry.toRaidBotCommand(); });
    return commands;
}

std::optional<bool> namesNobody(const data::DataEntry& entry) {
    if (const auto* dkp = entryAs<data::DkpEntry>(entry)) {
        return dkp->namesNoPlayer();
    }
    if (const auto* loot = entryAs<data::LootEntry>(entry)) {
        return namesNobody(loot->player());
    }
    return std::nullopt;
}

}  // namespace velto::brevane::brevaner::review
