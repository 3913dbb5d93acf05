/*
 * Builds the Checks for a selection by running five passes over its history, each filling its own
 * fields and the choices it offers, then drops untranslated names that another finding already
 * names. The passes read which records the selection keeps and which choices it holds; record
 * indices turn into file lines through the history's notes. checkLines numbers command lines
 * counting only the lines that stay in the text, so its numbers match the lines the officer
 * pastes.
 */
#include "exporter/review/Checks.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "exporter/data/AddonReasons.h"
#include "exporter/data/DkpEntry.h"
#include "exporter/data/TextMap.h"

namespace velto::brevane::brevaner::review {

namespace {

using data::Choice;

std::uint32_t lineOf(const Selection& selection, std::size_t record) {
    // record indexes history.notes directly and must be below its size.
    return selection.history().notes[record].line;
}

std::vector<std::uint32_t> linesOf(const Selection& selection,
                                   const std::vector<std::size_t>& records) {
    std::vector<std::uint32_t> lines;
    lines.reserve(records.size());
    for (const auto record : records) {
        lines.push_back(lineOf(selection, record));
    }
    return lines;
}

// What the notes of the kept records say: names without a Discord name, records that gave no
// line, records kept for want of a time.
void checkRecords(const Selection& selection, Checks& checks) {
    const data::History& history = selection.history();
    const auto& notes = history.notes;
    // seen is indexed by name number into untranslatedNames; missing keeps the order in which kept
    // records first name each one.
    std::vector<bool> seen(history.untranslatedNames.size(), false);
    std::vector<std::uint32_t> missing;
    // Where the next record's untranslated names are: which run of them, and where in it.
    std::size_t run = 0;
    std::size_t at = 0;
    for (std::size_t record = 0; record < notes.size(); ++record) {
        const data::RecordNotes& noted = notes[record];
        // Every record's names are walked, kept or not, so the cursor stays aligned: each record
        // owns untranslatedCount consecutive entries across the runs.
        for (std::uint32_t i = 0; i < noted.untranslatedCount; ++i, ++at) {
            // A while, not an if, so empty runs are skipped: with runs of sizes 2, 0 and 3,
            // reaching at 2 in run 0 moves on to run 2 at 0. The counts must not exceed the
            // entries in the runs.
            while (at == history.untranslatedIn[run].size()) {
                ++run;
                at = 0;
            }
            const std::uint32_t name = history.untranslatedIn[run][at];
            // Only kept records contribute names, and each name only once.
            if (selection.keepsRecord(record) && !seen[name]) {
                seen[name] = true;
                missing.push_back(name);
            }
        }
        if (!selection.keepsRecord(record)) {
            continue;
        }
        if (noted.leftOut) {
            checks.leftOut.push_back({noted.line, noted.values, noted.players});
        }
        // A missing timestamp matters only when a since time filters records or a copy log of this
        // history's kind exists.
        const bool timesTell = selection.choices().since ||
                               (selection.copied() != nullptr && selection.copied()->holdsItsKind);
        if (timesTell && !noted.timestamp) {
            checks.keptWithoutTimestamp.push_back(noted.line);
        }
    }
    for (const auto name : missing) {
        const std::string& text = history.untranslatedNames[name];
        checks.missing.push_back(text);
        // nearMatches may be shorter than the name list; an absent or empty entry means no near
        // match.
        if (name < history.nearMatches.size() && !history.nearMatches[name].empty()) {
            checks.nearMatches.push_back({text, history.nearMatches[name]});
        }
    }
}

// How many times the line's players name `name`.
std::size_t timesNamed(const data::DataEntry& entry, std::string_view name) {
    const auto* dkp = entryAs<data::DkpEntry>(entry);
    if (dkp == nullptr) {
        return 0;
    }
    std::size_t times = 0;
    // Each occurrence counts: a player list naming Ann twice gives 2.
    forEachName(dkp->playerList(), [&](std::string_view player) { times += player == name; });
    return times;
}

// Numbers the lines as forEachCommandLine does, and notes those that name nobody and those
// that name one name twice.
void checkLines(const Selection& selection, Checks& checks) {
    const bool skipEmpty = selection.has(Choice::skipEmpty);
    const auto& sameNames = selection.history().sameNames;
    auto same = sameNames.begin();
    std::size_t number = 0;
    selection.forEachKeptEntry([&](std::size_t record, const data::DataEntry& entry) {
        // A line naming nobody takes a number only when it stays in the text; skipped ones leave
        // the numbering as it is, so later numbers still match the pasted lines.
        if (!namesNobody(entry)) {
            ++number;
        } else if (skipEmpty) {
            ++checks.linesNamingNoPlayerSkipped;
            return;
        } else {
            checks.linesNamingNoPlayer.push_back(++number);
            return;
        }
        // This single forward cursor works only if sameNames is ordered by record and the kept
        // entries arrive in rising record order.
        while (same != sameNames.end() && same->record < record) {
            ++same;
        }
        for (auto at = same; at != sameNames.end() && at->record == record; ++at) {
            // A name that the line's players name only once is not reported.
            if (timesNamed(entry, at->name) > 1) {
                checks.sameNames.push_back({number, at->name, at->inGameNames});
            }
        }
    });
    checks.lines = number;
    // skipEmpty is offered whether such lines are listed or already skipped, so the choice can
    // also be undone.
    checks.offers.set(Choice::skipEmpty,
                      !checks.linesNamingNoPlayer.empty() || checks.linesNamingNoPlayerSkipped > 0);
}

void checkDeletions(const Selection& selection, Checks& checks) {
    const Deletions& deletions = selection.deletions();
    for (const auto& pair : deletions.pairs) {
        checks.deleted.push_back({lineOf(selection, pair.deleted), lineOf(selection, pair.undo)});
    }
    checks.offers.set(Choice::skipDeleted, !deletions.pairs.empty());
    checks.deletedWithoutUndo = linesOf(selection, deletions.withoutUndo);
    checks.loneUndos = linesOf(selection, deletions.loneUndos);
    checks.undoneUndos = linesOf(selection, deletions.undoneUndos);
    for (const auto& chain : deletions.chains) {
        checks.undoChains.push_back(
            {linesOf(selection, chain.records), chain.headLost, chain.broken});
    }
}

// What the add-on's way of writing a file left in the records kept.
void checkAddonText(const Selection& selection, Checks& checks) {
    const data::History& history = selection.history();
    // Sized one past the reason count so reason numbers index it directly; 0 marks a record
    // without an add-on reason and is skipped.
    std::vector<std::size_t> countOf(data::addonReasons.size() + 1, 0);
    std::vector<std::uint8_t> order;
    for (std::size_t record = 0; record < history.notes.size(); ++record) {
        const std::uint8_t reason = history.notes[record].addonReason;
        // The post-increment test is true only at the first kept record with that reason, so order
        // records first appearance while countOf counts.
        if (reason != 0 && selection.keepsRecord(record) && countOf[reason]++ == 0) {
            order.push_back(reason);
        }
    }
    checks.offers.set(Choice::translateReasons, !order.empty());
    // Counts are reported only while the reasons stay untranslated; the offer stands either way.
    if (!selection.has(Choice::translateReasons)) {
        for (const auto reason : order) {
            checks.addonReasons.push_back({reason, countOf[reason]});
        }
    }

    data::TextSet seen;
    for (const auto& note : history.realmNames) {
        if (!selection.keepsRecord(note.record)) {
            continue;
        }
        // Any kept record with a realm name offers stripRealms, even when no note ends up shown
        // for it.
        checks.offers.set(Choice::stripRealms);
        // With stripping chosen, a name is told only when its record also named the short name;
        // seen keeps each name once.
        const bool told = !selection.has(Choice::stripRealms) || note.alongside;
        if (told && seen.insert(note.name).second) {
            checks.realmNames.push_back({note.name, note.shortName, note.alongside});
        }
    }
    checks.repaired = history.repairedLines;
    checks.leftOutText = history.leftOutText;
    checks.stoppedAt = history.stoppedAt;
}

// What the history holds that was copied before, and what was copied that it no longer holds.
void checkCopied(const Selection& selection, Checks& checks) {
    const CopiedBefore* copied = selection.copied();
    if (copied == nullptr) {
        return;
    }
    const data::History& history = selection.history();
    if (copied->any()) {
        checks.copiedBefore = Checks::CopiedBeforeNote{copied->copied, history.notes.size(),
                                                       copied->lastCopy, copied->earlierExport};
        checks.offers.set(Choice::leaveOutCopied);
    }
    // states and oldValues are indexed by record, as history.identities and notes are.
    for (std::size_t record = 0; record < copied->states.size(); ++record) {
        if (copied->states[record] == CopyState::changed) {
            checks.changed.push_back({lineOf(selection, record), copied->oldValues[record],
                                      history.identities[record].values});
        }
    }
    for (const auto& record : copied->vanished) {
        const data::RecordIdentity& identity = record.identity;
        checks.vanished.push_back(
            {timeOf(identity).value_or(0),
             record.kind == data::HistoryKind::dkp
                 ? identity.first
                 : fmt::format("{}, item {}", identity.first, identity.second)});
    }
    std::optional<std::int64_t> oldest;
    for (const auto& notes : history.notes) {
        if (notes.timestamp) {
            // value_or seeds the first timestamp seen, so oldest ends as the earliest one present.
            oldest = std::min(oldest.value_or(*notes.timestamp), *notes.timestamp);
        }
    }
    // Both conditions are needed: e.g. 200 records whose oldest is 1000, with the newest copied at
    // 900, may have lost records from between 900 and 1000.
    if (history.notes.size() >= addonExportLimit && oldest && copied->newestCopied &&
        *oldest > *copied->newestCopied) {
        checks.gap = Checks::Gap{history.notes.size(), *oldest, *copied->newestCopied};
    }
}

}  // namespace

Checks checkHistory(const Selection& selection) {
    Checks checks;
    // Order matters: checkRecords fills missing and nearMatches and checkAddonText fills
    // realmNames before the filtering below reads them.
    checkRecords(selection, checks);
    checkLines(selection, checks);
    checkDeletions(selection, checks);
    checkAddonText(selection, checks);
    checkCopied(selection, checks);
    // Each name without a Discord name is named once: by the finding that says most of it.
    data::TextSet toldElsewhere;
    for (const auto& note : checks.realmNames) {
        toldElsewhere.insert(note.name);
    }
    for (const auto& near : checks.nearMatches) {
        toldElsewhere.insert(near.name);
    }
    // untranslated keeps missing's order, minus names already in realmNames or nearMatches.
    for (const auto& name : checks.missing) {
        if (toldElsewhere.count(name) == 0) {
            checks.untranslated.push_back(name);
        }
    }
    return checks;
}

}  // namespace velto::brevane::brevaner::review
