/*
 * Works out in the constructor, once, which records the choices keep. It first sets inTime_ by
 * time and by what was copied before, then copies that into kept_ and drops the deleted records
 * with their undos. The free functions below read the selection only through keepsRecord and
 * forEachCommandLine.
 */
#include "exporter/review/Selection.h"

#include "exporter/data/DkpEntry.h"
#include "exporter/data/LootEntry.h"
#include "exporter/review/detail/EntryKinds.h"

namespace velto::brevane::brevaner::review {

Selection::Selection(const data::History& history, const data::Choices& choices,
                     const CopiedBefore* copied)
    : history_(history), choices_(choices), copied_(copied), inTime_(history.notes.size()) {
    // Leaving out copied records applies only when a copy state was given, something was copied
    // before and the choice is made.
    const bool leaveOutCopied =
        copied_ != nullptr && copied_->any() && choices.has(data::Choice::leaveOutCopied);
    for (std::size_t record = 0; record < history.notes.size(); ++record) {
        const data::RecordNotes& notes = history.notes[record];
        // A record without a time is never left out unseen.
        inTime_[record] = !choices.since || !notes.timestamp || *notes.timestamp >= *choices.since;
        // Any state other than fresh counts as copied before and takes the record out.
        if (leaveOutCopied && copied_->states[record] != CopyState::fresh) {
            inTime_[record] = false;
        }
    }
    deletions_ = findDeletions(history, inTime_);
    // kept_ starts as inTime_ and can only lose records, so every kept record is also in time.
    kept_ = inTime_;
    if (choices.has(data::Choice::skipDeleted)) {
        for (const auto& pair : deletions_.pairs) {
            // Both records of each pair go, so neither a deletion nor its undo reaches the bot
            // alone.
            kept_[pair.deleted] = false;
            kept_[pair.undo] = false;
        }
    }
}

std::vector<RecordCopy> recordCopies(const Selection& selection) {
    std::vector<RecordCopy> copies(selection.history().notes.size());
    for (std::size_t record = 0; record < copies.size(); ++record) {
        copies[record] = selection.keepsRecord(record) ? RecordCopy::pasted : RecordCopy::counted;
    }
    return copies;
}

std::string keptCommands(const Selection& selection) {
    std::string commands;
    forEachCommandLine(selection, [&commands](std::size_t, const data::DataEntry& entry) {
        commands += entry.toRaidBotCommand();
    });
    return commands;
}

// Only DKP and loot entries can name nobody; forEachCommandLine drops such entries when skipEmpty
// is chosen.
bool namesNobody(const data::DataEntry& entry) {
    if (const auto* dkp = entryAs<data::DkpEntry>(entry)) {
        return dkp->namesNoPlayer();
    }
    if (const auto* loot = entryAs<data::LootEntry>(entry)) {
        return namesNobody(loot->player());
    }
    return false;  // gives no command line at all
}

}  // namespace velto::brevane::brevaner::review
