/*
 * Sums what the kept command lines give each player name (lines naming it, points, loot lines) and
 * lays the sums out as a tab-separated table. totalsPerName reads each DKP or loot entry into a
 * NamedLine, splits its player list into names, and finds each name's total through a map from
 * name to position, so a name met again adds to the same total. The totals are sorted by name only
 * once every line is read.
 */
#include "exporter/review/Totals.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

#include "exporter/data/DkpEntry.h"
#include "exporter/data/LootEntry.h"
#include "exporter/data/TextMap.h"
#include "exporter/review/detail/EntryKinds.h"

namespace velto::brevane::brevaner::review {

namespace {

// An entry's command line as far as the totals read it: the player list, and the points it
// gives each player named there.
struct NamedLine {
    std::string players;
    std::int64_t points = 0;
    bool loot = false;
};

// Any other kind of entry gives an empty player list, so it adds to no total.
NamedLine namedLine(const data::DataEntry& entry) {
    if (const auto* dkp = entryAs<data::DkpEntry>(entry)) {
        return {dkp->playerList(), dkp->value(), false};
    }
    if (const auto* loot = entryAs<data::LootEntry>(entry)) {
        return {loot->player(), loot->cost(), true};
    }
    return {};  // gives no command line
}

}  // namespace

std::vector<NameTotal> totalsPerName(const Selection& selection) {
    std::vector<NameTotal> totals;
    data::TextMap<std::size_t> indexOf;
    forEachCommandLine(selection, [&](std::size_t, const data::DataEntry& entry) {
        const NamedLine line = namedLine(entry);
        forEachName(line.players, [&](std::string_view name) {
            auto found = indexOf.find(name);
            if (found == indexOf.end()) {
                // The map keeps positions, not references: push_back may move the totals.
                found = indexOf.emplace(std::string(name), totals.size()).first;
                totals.push_back({std::string(name)});
            }
            NameTotal& total = totals[found->second];
            ++total.lines;
            // A name twice in one list counts twice: "a,a" at 5 gives a 2 lines and 10 points.
            total.points += line.points;
            total.items += line.loot ? 1 : 0;
        });
    });
    std::sort(totals.begin(), totals.end(),
              [](const NameTotal& a, const NameTotal& b) { return a.name < b.name; });
    return totals;
}

std::string summaryTable(const std::vector<NameTotal>& totals) {
    std::string table = "name\tlines\tpoints\titems\n";
    for (const auto& total : totals) {
        table +=
            fmt::format("{}\t{}\t{}\t{}\n", total.name, total.lines, total.points, total.items);
    }
    return table;
}

}  // namespace velto::brevane::brevaner::review
