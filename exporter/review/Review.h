#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exporter/data/RecordSources.h"

namespace velto::brevane::brevaner::review {

// The records of a history to keep: with a time, those whose timestamp is at or after it and
// those that have none (never dropped unseen); without one, every record.
using Since = std::optional<std::int64_t>;

bool keeps(const data::RecordSource& source, const Since& since);

// Calls `visit` with every entry of the kept records, in list order.
template <typename Visit>
void forEachKeptEntry(const data::History& history, const Since& since, Visit&& visit) {
    std::size_t first = 0;
    for (const auto& source : history.sources) {
        if (keeps(source, since)) {
            for (std::size_t i = first; i < first + source.entries; ++i) {
                visit(*history.entries[i]);
            }
        }
        first += source.entries;
    }
}

// The command text of the kept records: one line per entry, as for the whole history.
std::string keptCommands(const data::History& history, const Since& since);

struct LeftOutRecord {
    std::uint32_t line;
    std::size_t values;
    std::size_t players;

    bool operator==(const LeftOutRecord&) const = default;
};

// What an officer must see before pasting the kept lines. Cheap enough to run on every import.
struct Checks {
    // In-game names that the names translation in use has no line for, each once, in order
    // of first appearance; empty without a translation.
    std::vector<std::string> untranslated;
    // History entries that gave no line: their value count is neither 1 nor the player count.
    std::vector<LeftOutRecord> leftOut;
    // Command lines (1-based, in the kept command text) whose player list names nobody.
    std::vector<std::size_t> linesNamingNoPlayer;
    // Only with a time to keep records from: the lines in the file of the records kept because
    // they have no timestamp.
    std::vector<std::uint32_t> keptWithoutTimestamp;
};

Checks checkHistory(const data::History& history, const Since& since);

// One line each, as quilmere-cli writes them to standard error and the window logs them:
// "warning: no Discord name for 1 player: Cëlia", "warning: skipped the record on line 57: 3
// DKP values for 4 players", "warning: command line 5 names no player" (the first ten, then
// how many more), "warning: kept the record on line 12: it has no timestamp".
std::vector<std::string> warningLines(const Checks& checks);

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
std::vector<NameTotal> totalsPerName(const data::History& history, const Since& since);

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

Review reviewHistory(const data::History& history, const Since& since);

}  // namespace velto::brevane::brevaner::review
