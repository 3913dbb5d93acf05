#include "exporter/review/Findings.h"

#include <fmt/format.h>

#include <algorithm>

#include "exporter/data/AddonReasons.h"
#include "exporter/review/Sentences.h"

namespace velto::brevane::brevaner::review {

namespace {

using data::Choice;

const char* plural(std::size_t count, const char* one, const char* many) {
    return count == 1 ? one : many;
}

constexpr std::size_t linesNamedOneByOne = 10;
constexpr std::size_t namesInABriefFinding = 10;
constexpr std::size_t sentencesInTheBox = 10;

}  // namespace

std::vector<Finding> findings(const Checks& checks, const data::Choices& choices, Form form) {
    std::vector<Finding> found;
    const auto add = [&found](std::string text, std::optional<Choice> choice = std::nullopt) {
        found.push_back({std::move(text), choice});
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
        add(fmt::format("command line {} names no player", noPlayer[i]), Choice::skipEmpty);
    }
    if (noPlayer.size() > linesNamedOneByOne) {
        const std::size_t more = noPlayer.size() - linesNamedOneByOne;
        add(fmt::format("{} more command {} no player", more,
                        plural(more, "line names", "lines name")),
            Choice::skipEmpty);
    }
    if (const std::size_t skipped = checks.linesNamingNoPlayerSkipped; skipped > 0) {
        add(fmt::format("skipped {} command {} no player", skipped,
                        plural(skipped, "line that names", "lines that name")),
            Choice::skipEmpty);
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
        add(choices.has(Choice::skipDeleted)
                ? fmt::format("skipped the record on line {} and its undo on line {}: deleted "
                              "in game",
                              record.line, record.undoLine)
                : fmt::format("the record on line {} was deleted in game by the record on line {}",
                              record.line, record.undoLine),
            Choice::skipDeleted);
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
            Choice::translateReasons);
    }
    for (const auto& note : checks.realmNames) {
        add(fmt::format("no Discord name for {}, but the names translation has {}", note.name,
                        note.shortName),
            Choice::stripRealms);
    }
    for (const auto& line : checks.repaired) {
        add(fmt::format("repaired line {}: a '<' in the {} taken as text", line.line,
                        line.element));
    }
    return found;
}

std::vector<std::string> warningLines(const Checks& checks, const data::Choices& choices) {
    std::vector<std::string> lines;
    for (auto& finding : findings(checks, choices, Form::full)) {
        lines.push_back("warning: " + finding.text);
    }
    return lines;
}

std::string checkBoxText(const Checks& checks, const data::Choices& choices) {
    const std::vector<Finding> found = findings(checks, choices, Form::brief);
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

}  // namespace velto::brevane::brevaner::review
