#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "exporter/data/Choices.h"
#include "exporter/data/History.h"
#include "exporter/review/CopyLog.h"
#include "exporter/review/detail/Deletions.h"
#include "exporter/review/detail/EntryKinds.h"

namespace velto::brevane::brevaner::review {

// The history as the officer chose it: the records and entries that go to the bot. The one
// place the review reads the choices from.
class Selection {
public:
    // With `copied`, how the history stands against what the bot was given before (see
    // CopyLog.h): which must outlive the selection.
    Selection(const data::History& history, const data::Choices& choices,
              const CopiedBefore* copied = nullptr);

    const data::History& history() const { return history_; }
    const data::Choices& choices() const { return choices_; }
    // How the history stands against what was copied before; null when nothing was.
    const CopiedBefore* copied() const { return copied_; }
    bool has(data::Choice choice) const { return choices_.has(choice); }
    const Deletions& deletions() const { return deletions_; }

    // Kept by its time, and not left out as copied before (the deleted records and undos are
    // among these).
    bool inTime(std::size_t record) const { return inTime_[record]; }
    // Kept by its time and not left out with its undo or its deleted record.
    bool keepsRecord(std::size_t record) const { return kept_[record]; }

    // Calls `visit` with every entry of the kept records, in list order, the lines that name
    // nobody included.
    template <typename Visit>
    void forEachEntryOfKeptRecords(Visit&& visit) const {
        forEachKeptEntry([&visit](std::size_t, const data::DataEntry& entry) { visit(entry); });
    }

    // The same, with the number of the record that gave the entry.
    template <typename Visit>
    void forEachKeptEntry(Visit&& visit) const {
        std::size_t first = 0;
        const auto& notes = history_.notes;
        for (std::size_t record = 0; record < notes.size(); ++record) {
            if (kept_[record]) {
                for (std::size_t i = first; i < first + notes[record].entries; ++i) {
                    visit(record, *history_.entries[i]);
                }
            }
            first += notes[record].entries;
        }
    }

private:
    const data::History& history_;
    data::Choices choices_;
    const CopiedBefore* copied_;
    std::vector<bool> inTime_;
    Deletions deletions_;
    std::vector<bool> kept_;
};

// Calls `sink` with the number (from 1) and the entry of every command line that goes to the
// bot, in order: the one way every face comes to the lines. Gives how many there were.
template <typename Sink>
std::size_t forEachCommandLine(const Selection& selection, Sink&& sink) {
    std::size_t number = 0;
    const bool skipEmpty = selection.has(data::Choice::skipEmpty);
    selection.forEachEntryOfKeptRecords([&](const data::DataEntry& entry) {
        if (!skipEmpty || !namesNobody(entry)) {
            sink(++number, entry);
        }
    });
    return number;
}

// What became of each record once every line went to the bot: pasted when the choices keep it,
// counted as copied when they leave it out.
std::vector<RecordCopy> recordCopies(const Selection& selection);

// The command text of the kept lines, one line each.
std::string keptCommands(const Selection& selection);

}  // namespace velto::brevane::brevaner::review
