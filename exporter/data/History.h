#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exporter/data/DataEntry.h"
#include "exporter/data/HistoryKind.h"

namespace velto::brevane::brevaner::data {

// What the reading noted of one record of a history (a history entry or a loot entry): where it
// came from, and what the review needs to know of it. Each record gave the next `entries`
// entries of the list.
struct RecordNotes {
    std::uint32_t line = 0;
    // The record's own time, in Unix seconds; none when it has no readable one.
    std::optional<std::int64_t> timestamp;
    std::size_t entries = 0;
    // A DKP history entry whose value count is neither one nor its player count gives no
    // entry; the two counts say why.
    bool leftOut = false;
    // One more than the position, among the add-on's own texts in other languages, of the
    // record's reason (see AddonReasons.h); 0 when its reason is none of them.
    std::uint8_t addonReason = 0;
    std::size_t values = 0;
    std::size_t players = 0;
    // The record's in-game names that a names translation in use had no line for: the next
    // `untranslatedCount` numbers of the history's `untranslatedIn`.
    std::uint32_t untranslatedCount = 0;
};

// What deleting a record in game left in the file: the deleted record names its undo in
// `deletedby`, the undo names the deleted record in `deletes`. Kept only for the records whose
// `deletes` or `deletedby` holds text, which are few.
struct DeletionMark {
    std::size_t record = 0;  // its position among the records
    std::string deletes;
    std::string deletedBy;
    // The record's players and values (a loot record's player, item and cost), and the same
    // with every value negated as an undo of it has them; a decay's percentage stays as it is.
    std::string contents;
    std::string negatedContents;
};

// An in-game name of another realm, `Name-Realm`, that the names translation in use has no
// line for, though it has one for `Name`. `alongside`: the record names `Name` too (another
// character of that name), so the name is never looked up as `Name`.
struct RealmName {
    std::size_t record = 0;
    std::string name;
    std::string shortName;
    bool alongside = false;
};

// A record whose players name one name twice or more as the bot gets it (the Discord name of an
// alt and its main, a name the add-on listed twice): that name, and the record's in-game names
// that gave it.
struct SameName {
    std::size_t record = 0;
    std::string name;
    std::vector<std::string> inGameNames;
};

// A line of the file whose text held a '<' that the add-on did not escape, read as text as the
// officer chose.
struct RepairedLine {
    std::uint32_t line = 0;
    std::string element;
};

// What stood after the end of a history and was not read: its line, and the start of it.
struct LeftOutText {
    std::uint32_t line = 0;
    std::string text;
};

// What tells a record from every other, as the file writes it (before any translation): a DKP
// record's time, reason and players, a loot record's time, player and item number. It stays
// when the add-on rewrites the record's values, which are kept beside it, as written too (a DKP
// record's `dkp`, a loot record's `cost`). A record without a time has none.
struct RecordIdentity {
    std::string time;
    std::string first;   // the reason, or the player
    std::string second;  // the players, or the item number
    std::string values;

    bool empty() const { return time.empty(); }
    bool sameRecord(const RecordIdentity& other) const {
        return time == other.time && first == other.first && second == other.second;
    }
};

// A history as read: its kind, its entries, the notes of each record, and what the add-on's
// way of writing the file left in it.
struct History {
    HistoryKind kind = HistoryKind::dkp;
    EntryList entries;
    std::vector<RecordNotes> notes;
    std::vector<DeletionMark> deletions;
    std::vector<RealmName> realmNames;
    std::vector<RepairedLine> repairedLines;
    std::optional<LeftOutText> leftOutText;
    // The in-game names that the names translation in use had no line for, each once, in
    // order of first appearance; and where each record has them, as their numbers in that
    // list, record after record (a name a record has twice, twice), in as many runs as the
    // records were read in. Kept as numbers: a large history without a translation names
    // millions.
    std::vector<std::string> untranslatedNames;
    std::vector<std::vector<std::uint32_t>> untranslatedIn;
    // By the same numbers: the in-game name of the names translation that equals the name but
    // for case or accents (see foldedName), or the empty text. Never taken for the name.
    std::vector<std::string> nearMatches;
    std::vector<SameName> sameNames;
    // The identity of every record, when the reading was asked to note them; empty otherwise.
    std::vector<RecordIdentity> identities;
    // The line of the node that is no record at which the reading stopped, when records of the
    // history's kind follow it unread.
    std::optional<std::uint32_t> stoppedAt;
};

}  // namespace velto::brevane::brevaner::data
