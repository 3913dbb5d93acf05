#include "exporter/review/Review.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "exporter/data/DkpEntry.h"
#include "exporter/data/LootEntry.h"

namespace velto::brevane::brevaner::review {

namespace {

// The entry as the final kind `Kind`, or null: a type comparison, not a search of the
// hierarchy, as every entry of a large history is looked at.
template <typename Kind>
const Kind* entryAs(const data::DataEntry& entry) {
    static_assert(std::is_final_v<Kind>);
    return typeid(entry) == typeid(Kind) ? static_cast<const Kind*>(&entry) : nullptr;
}

// An entry's command line as far as the review reads it: the player list, and the points it
// gives each player named there.
struct NamedLine {
    std::string players;
    std::int64_t points = 0;
    bool loot = false;
};

std::optional<NamedLine> namedLine(const data::DataEntry& entry) {
    if (const auto* dkp = entryAs<data::DkpEntry>(entry)) {
        return NamedLine{dkp->playerList(), dkp->value(), false};
    }
    if (const auto* loot = entryAs<data::LootEntry>(entry)) {
        return NamedLine{loot->player(), loot->cost(), true};
    }
    return std::nullopt;  // gives no command line
}

// Calls `visit` with every name of a command line's player list: the texts between its commas,
// as the chat bot reads them; the empty text is no name.
template <typename Visit>
void forEachName(std::string_view players, Visit&& visit) {
    while (!players.empty()) {
        const std::size_t comma = players.find(',');
        const std::string_view name = players.substr(0, comma);
        if (!name.empty()) {
            visit(name);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        players.remove_prefix(comma + 1);
    }
}

bool namesNobody(std::string_view players) {
    bool named = false;
    forEachName(players, [&named](std::string_view) { named = true; });
    return !named;
}

// Whether an entry's command line names nobody; none for an entry that gives no line.
std::optional<bool> namesNobody(const data::DataEntry& entry) {
    if (const auto* dkp = entryAs<data::DkpEntry>(entry)) {
        return dkp->namesNoPlayer();
    }
    if (const auto* loot = entryAs<data::LootEntry>(entry)) {
        return namesNobody(loot->player());
    }
    return std::nullopt;
}

// Calls `visit` with every kept command line, numbered from 1.
template <typename Visit>
void forEachKeptLine(const data::History& history, const Since& since, Visit&& visit) {
    std::size_t number = 0;
    forEachKeptEntry(history, since, [&](const data::DataEntry& entry) {
        if (auto line = namedLine(entry)) {
            visit(++number, *line);
        }
    });
}

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

const char* plural(std::size_t count, const char* one, const char* many) {
    return count == 1 ? one : many;
}

constexpr std::size_t linesNamedOneByOne = 10;

}  // namespace

bool keeps(const data::RecordSource& source, const Since& since) {
    return !since || !source.timestamp || *source.timestamp >= *since;
}

std::string keptCommands(const data::History& history, const Since& since) {
    std::string commands;
    forEachKeptEntry(history, since, [&commands](const data::DataEntry& entry) {
        commands += entry.toRaidBotCommand();
    });
    return commands;
}

Checks checkHistory(const data::History& history, const Since& since) {
    Checks checks;
    std::unordered_set<std::string, TextHash, std::equal_to<>> seen;
    for (const auto& source : history.sources) {
        if (!keeps(source, since)) {
            continue;
        }
        for (const auto& name : source.untranslated) {
            if (seen.insert(name).second) {
                checks.untranslated.push_back(name);
            }
        }
        if (source.leftOut) {
            checks.leftOut.push_back({source.line, source.values, source.players});
        }
        if (since && !source.timestamp) {
            checks.keptWithoutTimestamp.push_back(source.line);
        }
    }
    std::size_t number = 0;
    forEachKeptEntry(history, since, [&](const data::DataEntry& entry) {
        const auto nobody = namesNobody(entry);
        number += nobody ? 1 : 0;
        if (nobody.value_or(false)) {
            checks.linesNamingNoPlayer.push_back(number);
        }
    });
    return checks;
}

std::vector<std::string> warningLines(const Checks& checks) {
    std::vector<std::string> lines;
    if (!checks.untranslated.empty()) {
        const std::size_t count = checks.untranslated.size();
        lines.push_back(fmt::format("warning: no Discord name for {} {}: {}", count,
                                    plural(count, "player", "players"),
                                    fmt::join(checks.untranslated, ", ")));
    }
    for (const auto& record : checks.leftOut) {
        lines.push_back(fmt::format("warning: skipped the record on line {}: {} DKP {} for {} {}",
                                    record.line, record.values,
                                    plural(record.values, "value", "values"), record.players,
                                    plural(record.players, "player", "players")));
    }
    const auto& noPlayer = checks.linesNamingNoPlayer;
    for (std::size_t i = 0; i < noPlayer.size() && i < linesNamedOneByOne; ++i) {
        lines.push_back(fmt::format("warning: command line {} names no player", noPlayer[i]));
    }
    if (noPlayer.size() > linesNamedOneByOne) {
        const std::size_t more = noPlayer.size() - linesNamedOneByOne;
        lines.push_back(fmt::format("warning: {} more command {} no player", more,
                                    plural(more, "line names", "lines name")));
    }
    for (const auto line : checks.keptWithoutTimestamp) {
        lines.push_back(
            fmt::format("warning: kept the record on line {}: it has no timestamp", line));
    }
    return lines;
}

std::vector<NameTotal> totalsPerName(const data::History& history, const Since& since) {
    std::vector<NameTotal> totals;
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> indexOf;
    forEachKeptLine(history, since, [&](std::size_t, const NamedLine& line) {
        forEachName(line.players, [&](std::string_view name) {
            auto found = indexOf.find(name);
            if (found == indexOf.end()) {
                found = indexOf.emplace(std::string(name), totals.size()).first;
                totals.push_back({std::string(name)});
            }
            NameTotal& total = totals[found->second];
            ++total.lines;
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

Review reviewHistory(const data::History& history, const Since& since) {
    Review review;
    review.checks = checkHistory(history, since);
    review.recordsInFile = history.sources.size();
    for (const auto& source : history.sources) {
        if (!keeps(source, since)) {
            continue;
        }
        ++review.records;
        if (source.timestamp) {
            review.earliest =
                std::min(review.earliest.value_or(*source.timestamp), *source.timestamp);
            review.latest = std::max(review.latest.value_or(*source.timestamp), *source.timestamp);
        }
    }
    forEachKeptLine(history, since,
                    [&review](std::size_t number, const NamedLine&) { review.lines = number; });
    review.totals = totalsPerName(history, since);
    return review;
}

}  // namespace velto::brevane::brevaner::review
