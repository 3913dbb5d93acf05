#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exporter/data/History.h"
#include "exporter/review/Selection.h"

namespace velto::brevane::brevaner::review {

struct LeftOutRecord {
    std::uint32_t line;
    std::size_t values;
    std::size_t players;

    bool operator==(const LeftOutRecord&) const = default;
};

// A choice that changes what a history gives the bot, offered where its finding is.
enum class Mend { none, skipDeleted, translateReasons, stripRealms, skipEmpty };

// What an officer must see before pasting the kept lines. Cheap enough to run on every import.
struct Checks {
    // In-game names that the names translation in use has no line for, each once, in order
    // of first appearance; empty without a translation.
    std::vector<std::string> untranslated;
    // History entries that gave no line: their value count is neither 1 nor the player count.
    std::vector<LeftOutRecord> leftOut;
    // Command lines (1-based, in the kept command text) whose player list names nobody.
    std::vector<std::size_t> linesNamingNoPlayer;
    // Such lines left out, as the officer chose.
    std::size_t linesNamingNoPlayerSkipped = 0;
    // Only with a time to keep records from: the lines in the file of the records kept because
    // they have no timestamp.
    std::vector<std::uint32_t> keptWithoutTimestamp;
    // The line of the node that is no record where the reading stopped with records after it.
    std::optional<std::uint32_t> stoppedAt;

    // Records deleted in game, by their lines in the file: each with its undo, and whether the
    // two were left out as the officer chose.
    struct DeletedRecord {
        std::uint32_t line;
        std::uint32_t undoLine;

        bool operator==(const DeletedRecord&) const = default;
    };
    std::vector<DeletedRecord> deleted;
    bool deletedSkipped = false;
    std::vector<std::uint32_t> deletedWithoutUndo;
    std::vector<std::uint32_t> loneUndos;
    std::vector<std::uint32_t> undoneUndos;

    // Records whose reason is one of the add-on's texts in the game's language, each text with
    // its record count, in order of first appearance; empty when they were read as the
    // reasons they stand for.
    struct AddonReasonCount {
        std::uint8_t reason;  // its number in data::addonReasons
        std::size_t records;

        bool operator==(const AddonReasonCount&) const = default;
    };
    std::vector<AddonReasonCount> addonReasons;

    // Untranslated names of another realm whose name alone the translation has, each once.
    struct RealmNameNote {
        std::string name;
        std::string shortName;

        bool operator==(const RealmNameNote&) const = default;
    };
    std::vector<RealmNameNote> realmNames;

    // Lines whose '<' was read as text, as the officer chose.
    std::vector<data::RepairedLine> repaired;

    // The mends that change what these records give, whether chosen or not: each is offered
    // wherever its finding is.
    struct Offers {
        bool skipDeleted = false;
        bool translateReasons = false;
        bool stripRealms = false;
        bool skipEmpty = false;
    } offers;
};

Checks checkHistory(const Selection& selection);

// One finding as the faces say it: its text, and the mend that would change it.
struct Finding {
    std::string text;
    Mend mend = Mend::none;
};

// How much a finding may hold: every name and line (the CLI's warnings, the log, the page), or
// no more than a box can show at once.
enum class Form { full, brief };

// The findings, most telling first (names without a Discord name, records left out, then the
// rest), as "no Discord name for 1 player: Cëlia": "warning: " before it is the CLI's line.
std::vector<Finding> findings(const Checks& checks, Form form);

// The findings as quilmere-cli writes them to standard error and the window logs them, one
// line each: "warning: no Discord name for 1 player: Cëlia".
std::vector<std::string> warningLines(const Checks& checks);

// What the window's "Check before pasting" box says: the first ten findings as sentences, one
// a line, then how many more the log has; the empty text when there is nothing to say.
std::string checkBoxText(const Checks& checks);

// What the kept lines give one name, as it stands in the lines' player lists.
struct NameTotal {
    std::string name;
    std::size_t lines = 0;
    // The sum of the third field of those lines: the DKP value, or a loot line's cost.
    std::int64_t points = 0;
    // Loot lines naming it: the items won.
    std::size_t items = 0;

    bool operator==(const NameTotal&) const = default;
};

// Every name of the kept lines with its total, sorted by the names' bytes.
std::vector<NameTotal> totalsPerName(const Selection& selection);

// The totals as a table of tab-separated fields under the header "name\tlines\tpoints\titems".
std::string summaryTable(const std::vector<NameTotal>& totals);

struct Review {
    Checks checks;
    std::size_t recordsInFile = 0;
    std::size_t records = 0;  // kept
    std::size_t lines = 0;    // kept command lines
    // The earliest and latest timestamp of the kept records that have one.
    std::optional<std::int64_t> earliest;
    std::optional<std::int64_t> latest;
    std::vector<NameTotal> totals;
};

Review reviewHistory(const Selection& selection);

}  // namespace velto::brevane::brevaner::review
