#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exporter/data/Choices.h"
#include "exporter/data/History.h"
#include "exporter/review/Selection.h"

namespace velto::brevane::brevaner::review {

struct LeftOutRecord {
    std::uint32_t line;
    std::size_t values;
    std::size_t players;

    bool operator==(const LeftOutRecord&) const = default;
};

// What an officer must see before pasting the kept lines, as facts; Findings.h words them.
// Cheap enough to run on every import.
struct Checks {
    // The command lines that go to the bot, as numbered below.
    std::size_t lines = 0;
    // In-game names of the kept records that the names translation in use has no line for,
    // each once, in order of first appearance; empty without a translation.
    std::vector<std::string> missing;
    // Those of them that no other finding names (as a near match or a name of another realm).
    std::vector<std::string> untranslated;
    // Those for which the translation has a name equal but for case or accents.
    struct NearMatch {
        std::string name;
        std::string match;

        bool operator==(const NearMatch&) const = default;
    };
    std::vector<NearMatch> nearMatches;
    // Command lines that name one name twice or more, with the in-game names that gave it.
    struct SameNameLine {
        std::size_t line;
        std::string name;
        std::vector<std::string> inGameNames;

        bool operator==(const SameNameLine&) const = default;
    };
    std::vector<SameNameLine> sameNames;
    // History entries that gave no line: their value count is neither 1 nor the player count.
    std::vector<LeftOutRecord> leftOut;
    // Command lines (1-based, in the kept command text) whose player list names nobody.
    std::vector<std::size_t> linesNamingNoPlayer;
    // Such lines left out, as the officer chose.
    std::size_t linesNamingNoPlayerSkipped = 0;
    // Only with a time to keep records from, or a log of what was copied before of the
    // history's kind: the lines in the file of the records kept because they have no
    // timestamp.
    std::vector<std::uint32_t> keptWithoutTimestamp;
    // The line of the node that is no record where the reading stopped with records after it.
    std::optional<std::uint32_t> stoppedAt;

    // Records deleted in game, by their lines in the file: each with its undo.
    struct DeletedRecord {
        std::uint32_t line;
        std::uint32_t undoLine;

        bool operator==(const DeletedRecord&) const = default;
    };
    std::vector<DeletedRecord> deleted;
    std::vector<std::uint32_t> deletedWithoutUndo;
    std::vector<std::uint32_t> loneUndos;
    std::vector<std::uint32_t> undoneUndos;
    // Chains of undos by their lines, the deleted record first (see Deletions::Chain).
    struct UndoChain {
        std::vector<std::uint32_t> lines;
        bool headLost = false;
        bool broken = false;

        bool operator==(const UndoChain&) const = default;
    };
    std::vector<UndoChain> undoChains;

    // Records whose reason is one of the add-on's texts in the game's language, each text with
    // its record count, in order of first appearance; empty when they were read as the
    // reasons they stand for.
    struct AddonReasonCount {
        std::uint8_t reason;  // its number in data::addonReasons
        std::size_t records;

        bool operator==(const AddonReasonCount&) const = default;
    };
    std::vector<AddonReasonCount> addonReasons;

    // Untranslated names of another realm whose name alone the translation has, each once;
    // when they were looked up so, only those that were not as their record names that name
    // too (`alongside`).
    struct RealmNameNote {
        std::string name;
        std::string shortName;
        bool alongside = false;

        bool operator==(const RealmNameNote&) const = default;
    };
    std::vector<RealmNameNote> realmNames;

    // Lines whose '<' was read as text, and text after the end of the history left out, as
    // the officer chose.
    std::vector<data::RepairedLine> repaired;
    std::optional<data::LeftOutText> leftOutText;

    // What was copied before, when a copy log or an earlier export says: how many of the
    // records (of how many), the last time any of them was copied, or the earlier export that
    // holds them.
    struct CopiedBeforeNote {
        std::size_t copied = 0;
        std::size_t records = 0;
        std::optional<std::int64_t> lastCopy;
        std::string earlierExport;
    };
    std::optional<CopiedBeforeNote> copiedBefore;
    // Records copied before whose values changed since: their lines, and the values then and
    // now, as written.
    struct ChangedRecord {
        std::uint32_t line;
        std::string before;
        std::string now;

        bool operator==(const ChangedRecord&) const = default;
    };
    std::vector<ChangedRecord> changed;
    // Records copied before that this history no longer holds, though it reaches back past
    // them: their time, and what names them (a reason, or a player and an item number).
    struct VanishedRecord {
        std::int64_t time;
        std::string what;

        bool operator==(const VanishedRecord&) const = default;
    };
    std::vector<VanishedRecord> vanished;
    // A history that holds as many records as the add-on exports and begins after the newest
    // record copied: records in between were never exported.
    struct Gap {
        std::size_t records;
        std::int64_t begins;
        std::int64_t newestCopied;
    };
    std::optional<Gap> gap;

    // The choices that change what these records give, whether chosen or not: each is offered
    // wherever its finding is.
    data::ChoiceSet offers;
};

// The most records the add-on exports of a history: one that holds as many may have lost older
// ones.
inline constexpr std::size_t addonExportLimit = 200;

Checks checkHistory(const Selection& selection);

}  // namespace velto::brevane::brevaner::review
