#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exporter/data/History.h"

namespace velto::brevane::brevaner::review {

// The records of a history to keep by their time: with a time, those whose timestamp is at or
// after it and those that have none (never dropped unseen); without one, every record.
using Since = std::optional<std::int64_t>;

bool keeps(const data::RecordSource& source, const Since& since);

// Which of a history's records and lines go to the bot, as the officer chose.
struct Choices {
    Since since;
    // Leave out every record deleted in game together with its undo, when both are kept.
    bool skipDeleted = false;
    // Leave out the lines that name no player.
    bool skipEmpty = false;
};

// What deleting records in game left among the records kept by their time, by the records'
// positions among the sources.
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
};

// The deleted records and their undos among the records that `kept` holds true for. An undo
// pairs with a deleted record when its timestamp is the number after the last '-' of the
// record's `deletedby` and its players and values are the record's negated; of two that could,
// the nearer in the file. A record pairs once at most.
Deletions findDeletions(const data::History& history, const std::vector<bool>& kept);

// The history as chosen: the records and entries that go to the bot.
class Selection {
public:
    Selection(const data::History& history, const Choices& choices);

    const data::History& history() const { return history_; }
    const Choices& choices() const { return choices_; }
    const Deletions& deletions() const { return deletions_; }

    // Kept by its time (the deleted records and undos are among these).
    bool inTime(std::size_t record) const { return inTime_[record]; }
    // Kept by its time and not left out with its undo or its deleted record.
    bool keepsRecord(std::size_t record) const { return kept_[record]; }
    // An entry of a kept record that the choices keep.
    bool keepsEntry(const data::DataEntry& entry) const;

    // Calls `visit` with every kept entry, in list order.
    template <typename Visit>
    void forEachEntry(Visit&& visit) const {
        forEachEntryOfKeptRecords([&](const data::DataEntry& entry) {
            if (keepsEntry(entry)) {
                visit(entry);
            }
        });
    }

    // Calls `visit` with every entry of the kept records, the lines naming nobody included.
    template <typename Visit>
    void forEachEntryOfKeptRecords(Visit&& visit) const {
        std::size_t first = 0;
        const auto& sources = history_.sources;
        for (std::size_t record = 0; record < sources.size(); ++record) {
            if (kept_[record]) {
                for (std::size_t i = first; i < first + sources[record].entries; ++i) {
                    visit(*history_.entries[i]);
                }
            }
            first += sources[record].entries;
        }
    }

private:
    const data::History& history_;
    Choices choices_;
    std::vector<bool> inTime_;
    Deletions deletions_;
    std::vector<bool> kept_;
};

// The command text of the kept entries: one line per entry.
std::string keptCommands(const Selection& selection);

// Whether an entry's command line names nobody; none for an entry that gives no line.
std::optional<bool> namesNobody(const data::DataEntry& entry);

}  // namespace velto::brevane::brevaner::review
