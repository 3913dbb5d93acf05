#include "exporter/review/Review.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "exporter/data/AddonReasons.h"
#include "exporter/data/DkpEntry.h"
#include "exporter/data/LootEntry.h"
#include "exporter/review/EntryKinds.h"
#include "exporter/review/Sentences.h"

namespace velto::brevane::brevaner::review {

namespace {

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

// Calls `visit` with every kept command line, numbered from 1.
template <typename Visit>
void forEachKeptLine(const Selection& selection, Visit&& visit) {
    std::size_t number = 0;
    selection.forEachEntry([&](const data::DataEntry& entry) {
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

using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

const char* plural(std::size_t count, const char* one, const char* many) {
    return count == 1 ? one : many;
}

constexpr std::size_t linesNamedOneByOne = 10;
constexpr std::size_t namesInABriefFinding = 10;
constexpr std::size_t sentencesInTheBox = 10;

std::uint32_t lineOf(const Selection& selection, std::size_t record) {
    return selection.history().sources[record].line;
}

void checkDeletions(const Selection& selection, Checks& checks) {
    const Deletions& deletions = selection.deletions();
    for (const auto& pair : deletions.pairs) {
        checks.deleted.push_back({lineOf(selection, pair.deleted), lineOf(selection, pair.undo)});
    }
    checks.deletedSkipped = selection.choices().skipDeleted;
    checks.offers.skipDeleted = !deletions.pairs.empty();
    for (const auto record : deletions.withoutUndo) {
        checks.deletedWithoutUndo.push_back(lineOf(selection, record));
    }
    for (const auto record : deletions.loneUndos) {
        checks.loneUndos.push_back(lineOf(selection, record));
    }
    for (const auto record : deletions.undoneUndos) {
        checks.undoneUndos.push_back(lineOf(selection, record));
    }
}

// What the add-on's way of writing a file left in the records kept.
void checkAddonText(const Selection& selection, Checks& checks) {
    const data::History& history = selection.history();
    std::vector<std::size_t> countOf(data::addonReasons.size() + 1, 0);
    std::vector<std::uint8_t> order;
    for (std::size_t record = 0; record < history.sources.size(); ++record) {
        const std::uint8_t reason = history.sources[record].addonReason;
        if (reason != 0 && selection.keepsRecord(record) && countOf[reason]++ == 0) {
            order.push_back(reason);
        }
    }
    checks.offers.translateReasons = !order.empty();
    if (!history.addonReasonsTranslated) {
        for (const auto reason : order) {
            checks.addonReasons.push_back({reason, countOf[reason]});
        }
    }

    TextSet seen;
    for (const auto& note : history.realmNames) {
        if (!selection.keepsRecord(note.record)) {
            continue;
        }
        checks.offers.stripRealms = true;
        if (!note.stripped && seen.insert(note.name).second) {
            checks.realmNames.push_back({note.name, note.shortName});
        }
    }
    checks.repaired = history.repairedLines;
    checks.stoppedAt = history.stoppedAt;
}

}  // namespace

Checks checkHistory(const Selection& selection) {
    Checks checks;
    const data::History& history = selection.history();
    TextSet seen;
    for (std::size_t record = 0; record < history.sources.size(); ++record) {
        const data::RecordSource& source = history.sources[record];
        if (!selection.keepsRecord(record)) {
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
        if (selection.choices().since && !source.timestamp) {
            checks.keptWithoutTimestamp.push_back(source.line);
        }
    }
    std::size_t number = 0;
    selection.forEachEntryOfKeptRecords([&](const data::DataEntry& entry) {
        const auto nobody = namesNobody(entry);
        if (!nobody) {
            return;  // no command line
        }
        if (!*nobody) {
            ++number;
        } else if (selection.choices().skipEmpty) {
            ++checks.linesNamingNoPlayerSkipped;
        } else {
            checks.linesNamingNoPlayer.push_back(++number);
        }
    });
    checks.offers.skipEmpty =
        !checks.linesNamingNoPlayer.empty() || checks.linesNamingNoPlayerSkipped > 0;
    checkDeletions(selection, checks);
    checkAddonText(selection, checks);
    return checks;
}

std::vector<Finding> findings(const Checks& checks, Form form) {
    std::vector<Finding> found;
    const auto add = [&found](std::string text, Mend mend = Mend::none) {
        found.push_back({std::move(text), mend});
    };
    if (!checks.untranslated.empty()) {
        const std::size_t count = checks.untranslated.size();
        const std::size_t shown =
            form == Form::brief ? std::min(count, namesInABriefFinding) : count;
        std::string text = fmt::format(
            "no Discord name for {} {}: {}", count, plural(count, "player", "players"),
            fmt::join(checks.untranslated.begin(), checks.untranslated.begin() + shown, ", "));
        if (shown < count) {
            text += fmt::format(" and {} more", count - shown);
        }
        add(std::move(text));
    }
    for (const auto& record : checks.leftOut) {
        add(fmt::format("skipped the record on line {}: {} DKP {} for {} {}", record.line,
                        record.values, plural(record.values, "value", "values"), record.players,
                        plural(record.players, "player", "players")));
    }
    const auto& noPlayer = checks.linesNamingNoPlayer;
    for (std::size_t i = 0; i < noPlayer.size() && i < linesNamedOneByOne; ++i) {
        add(fmt::format("command line {} names no player", noPlayer[i]), Mend::skipEmpty);
    }
    if (noPlayer.size() > linesNamedOneByOne) {
        const std::size_t more = noPlayer.size() - linesNamedOneByOne;
        add(fmt::format("{} more command {} no player", more,
                        plural(more, "line names", "lines name")),
            Mend::skipEmpty);
    }
    if (const std::size_t skipped = checks.linesNamingNoPlayerSkipped; skipped > 0) {
        add(fmt::format("skipped {} command {} no player", skipped,
                        plural(skipped, "line that names", "lines that name")),
            Mend::skipEmpty);
    }
    for (const auto line : checks.keptWithoutTimestamp) {
        add(fmt::format("kept the record on line {}: it has no timestamp", line));
    }
    if (checks.stoppedAt) {
        add(
            fmt::format("reading stopped at line {}, which holds no record: the records after "
                        "it were not converted",
                        *checks.stoppedAt));
    }
    for (const auto& record : checks.deleted) {
        add(checks.deletedSkipped
                ? fmt::format("skipped the record on line {} and its undo on line {}: deleted "
                              "in game",
                              record.line, record.undoLine)
                : fmt::format("the record on line {} was deleted in game by the record on line {}",
                              record.line, record.undoLine),
            Mend::skipDeleted);
    }
    for (const auto line : checks.deletedWithoutUndo) {
        add(
            fmt::format("the record on line {} was deleted in game, but no record among these "
                        "undoes it: kept",
                        line));
    }
    for (const auto line : checks.loneUndos) {
        add(fmt::format(
            "the record on line {} undoes a record that is not among these records: kept", line));
    }
    for (const auto line : checks.undoneUndos) {
        add(fmt::format(
            "the record on line {} undoes a record and was deleted in game itself: kept", line));
    }
    for (const auto& count : checks.addonReasons) {
        const data::AddonReason& reason = data::addonReasons[count.reason - 1u];
        add(fmt::format("{} {} the reason '{}', the add-on's {} for '{}': the bot reads it as "
                        "unknown",
                        count.records, plural(count.records, "record has", "records have"),
                        reason.text, reason.language, velto::engine::core::toString(reason.type)),
            Mend::translateReasons);
    }
    for (const auto& note : checks.realmNames) {
        add(fmt::format("no Discord name for {}, but the names translation has {}", note.name,
                        note.shortName),
            Mend::stripRealms);
    }
    for (const auto& line : checks.repaired) {
        add(fmt::format("repaired line {}: a '<' in the {} taken as text", line.line,
                        line.element));
    }
    return found;
}

std::vector<std::string> warningLines(const Checks& checks) {
    std::vector<std::string> lines;
    for (auto& finding : findings(checks, Form::full)) {
        lines.push_back("warning: " + finding.text);
    }
    return lines;
}

std::string checkBoxText(const Checks& checks) {
    const std::vector<Finding> found = findings(checks, Form::brief);
    std::string text;
    for (std::size_t i = 0; i < found.size() && i < sentencesInTheBox; ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += asSentence(found[i].text);
    }
    if (found.size() > sentencesInTheBox) {
        text += fmt::format("\n… and {} more (the log has them all)",
                            grouped(found.size() - sentencesInTheBox));
    }
    return text;
}

std::vector<NameTotal> totalsPerName(const Selection& selection) {
    std::vector<NameTotal> totals;
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> indexOf;
    forEachKeptLine(selection, [&](std::size_t, const NamedLine& line) {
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

Review reviewHistory(const Selection& selection) {
    Review review;
    review.checks = checkHistory(selection);
    const data::History& history = selection.history();
    review.recordsInFile = history.sources.size();
    for (std::size_t record = 0; record < history.sources.size(); ++record) {
        const data::RecordSource& source = history.sources[record];
        if (!selection.keepsRecord(record)) {
            continue;
        }
        ++review.records;
        if (source.timestamp) {
            review.earliest =
                std::min(review.earliest.value_or(*source.timestamp), *source.timestamp);
            review.latest = std::max(review.latest.value_or(*source.timestamp), *source.timestamp);
        }
    }
    forEachKeptLine(selection,
                    [&review](std::size_t number, const NamedLine&) { review.lines = number; });
    review.totals = totalsPerName(selection);
    return review;
}

}  // namespace velto::brevane::brevaner::review
