/*
 * Turns the results of the checks on a converted history into short warning texts, each tagged
 * with the choice that governs it, if any, and with whether it concerns a missing Discord name.
 * findings runs four groups in a fixed order (points, copies, reading, the rest) through one add
 * callback, so the list follows that order. warningLines prints every finding in its full form,
 * and checkBoxText shows the first ten findings of the brief form as sentences. Lists that could
 * grow long are cut at ten, followed by a count of the rest.
 */
#include "exporter/review/Findings.h"

#include <fmt/format.h>

#include <algorithm>

#include "exporter/data/AddonReasons.h"
#include "exporter/parsers/FieldReading.h"
#include "exporter/review/Sentences.h"
#include "exporter/review/Times.h"

namespace velto::brevane::brevaner::review {

namespace {

using data::Choice;

const char* plural(std::size_t count, const char* one, const char* many) {
    // Zero takes the plural, as in "0 players".
    return count == 1 ? one : many;
}

// The cap on same-name lines, changed and vanished records, and numbers listed by firstNumbers;
// any items past it are only counted.
constexpr std::size_t linesNamedOneByOne = 10;
constexpr std::size_t namesInABriefFinding = 10;
constexpr std::size_t sentencesInTheBox = 10;

// The values of a record as the bot got them: one value as the number it read, several as
// one for each player.
std::string valuesSaid(std::string_view values) {
    // A comma marks a list of values; otherwise a value read as a number is printed as that
    // number, and any other text is printed in quotes, so "150" gives 150 and "12,5" gives "a
    // value for each player".
    if (values.find(',') != std::string_view::npos) {
        return "a value for each player";
    }
    const auto number = parsers::readInt64Bits(values);
    return number ? std::to_string(*number) : fmt::format("'{}'", values);
}

// "three" for 3: the count of a few records, as a sentence says it.
std::string countWord(std::size_t count) {
    constexpr const char* words[] = {"zero", "one",   "two",   "three", "four", "five",
                                     "six",  "seven", "eight", "nine",  "ten"};
    // Counts from zero to ten come out as words, and 11 or more as grouped digits.
    return count < std::size(words) ? words[count] : grouped(static_cast<std::int64_t>(count));
}

// Every number a sentence holds, grouped as every face writes it.
template <typename Number>
std::string n(Number number) {
    return grouped(static_cast<std::int64_t>(number));
}

// "294, 393, 438", the first ten, then "and 12 more".
template <typename Numbers>
std::string firstNumbers(const Numbers& numbers) {
    std::string text;
    // With twelve numbers, the first ten are listed and " and 2 more" follows.
    for (std::size_t i = 0; i < numbers.size() && i < linesNamedOneByOne; ++i) {
        text += (i > 0 ? ", " : "") + n(numbers[i]);
    }
    if (numbers.size() > linesNamedOneByOne) {
        text += fmt::format(" and {} more", n(numbers.size() - linesNamedOneByOne));
    }
    return text;
}

// What gives points to the wrong member or to nobody: players without a Discord name, one
// member named twice on a line, records left out or never converted.
template <typename Add>
void addPointFindings(const Checks& checks, Form form, Add&& add) {
    if (!checks.untranslated.empty()) {
        const std::size_t count = checks.untranslated.size();
        // Only the brief form caps the names: fourteen untranslated players give ten names and "
        // and 4 more", while the full form lists all fourteen.
        const std::size_t shown =
            form == Form::brief ? std::min(count, namesInABriefFinding) : count;
        std::string text = fmt::format(
            "no Discord name for {} {}: {}", n(count), plural(count, "player", "players"),
            fmt::join(checks.untranslated.begin(), checks.untranslated.begin() + shown, ", "));
        if (shown < count) {
            text += fmt::format(" and {} more", n(count - shown));
        }
        // The final true marks a missing-name finding; it is tied to no choice.
        add(std::move(text), std::nullopt, true);
    }
    for (const auto& near : checks.nearMatches) {
        add(fmt::format("no Discord name for {}, but the names translation has {}", near.name,
                        near.match),
            std::nullopt, true);
    }
    for (std::size_t i = 0; i < checks.sameNames.size() && i < linesNamedOneByOne; ++i) {
        const auto& same = checks.sameNames[i];
        const std::size_t times = same.inGameNames.size();
        // Exactly two in-game names read as "twice"; three or more read as "3 times" and so on.
        add(fmt::format("command line {} names {} {}: {}", n(same.line), same.name,
                        times == 2 ? std::string("twice") : fmt::format("{} times", n(times)),
                        joinedWithAnd(same.inGameNames)));
    }
    if (checks.sameNames.size() > linesNamedOneByOne) {
        const std::size_t more = checks.sameNames.size() - linesNamedOneByOne;
        add(fmt::format("{} more command {} one name more than once", n(more),
                        plural(more, "line names", "lines name")));
    }
    // Every skipped record gets its own finding, with no cap.
    for (const auto& record : checks.leftOut) {
        add(fmt::format("skipped the record on line {}: {} DKP {} for {} {}", n(record.line),
                        n(record.values), plural(record.values, "value", "values"),
                        n(record.players), plural(record.players, "player", "players")));
    }
    if (checks.stoppedAt) {
        add(
            fmt::format("reading stopped at line {}, which holds no record: the records after "
                        "it were not converted",
                        n(*checks.stoppedAt)));
    }
}

template <typename Add>
void addCopiedFindings(const Checks& checks, const data::Choices& choices, Add&& add) {
    const bool leftOut = choices.has(Choice::leaveOutCopied);
    // The same word ends every copy finding and follows the leaveOutCopied choice, so it reports
    // what the conversion did with those records.
    const char* fate = leftOut ? "left out" : "kept";
    if (const auto& copied = checks.copiedBefore) {
        // Names the time of the last copy when there is one, and otherwise the earlier export that
        // holds the records.
        const std::string where =
            copied->lastCopy ? fmt::format("the last copy {}", formatLocalMinute(*copied->lastCopy))
                             : fmt::format("they are in {}", copied->earlierExport);
        add(fmt::format("{} of {} {} copied before ({}): {}", n(copied->copied),
                        counted(copied->records, "record", "records"),
                        plural(copied->copied, "was", "were"), where, fate),
            Choice::leaveOutCopied);
    }
    for (std::size_t i = 0; i < checks.changed.size() && i < linesNamedOneByOne; ++i) {
        const auto& record = checks.changed[i];
        add(fmt::format("the record on line {} changed since it was copied: {} (the bot has its "
                        "old values: {} then, {} now)",
                        n(record.line), fate, valuesSaid(record.before), valuesSaid(record.now)),
            Choice::leaveOutCopied);
    }
    if (checks.changed.size() > linesNamedOneByOne) {
        const std::size_t more = checks.changed.size() - linesNamedOneByOne;
        add(fmt::format("{} more {} since {} copied", n(more),
                        plural(more, "record changed", "records changed"),
                        plural(more, "it was", "they were")),
            Choice::leaveOutCopied);
    }
    // Vanished records and the gap carry no choice, since no choice acts on records that are
    // absent from this history.
    for (std::size_t i = 0; i < checks.vanished.size() && i < linesNamedOneByOne; ++i) {
        const auto& record = checks.vanished[i];
        add(
            fmt::format("a record copied before is not in this history, though it reaches back "
                        "past it: {}, {}",
                        formatLocalMinute(record.time), record.what));
    }
    if (checks.vanished.size() > linesNamedOneByOne) {
        const std::size_t more = checks.vanished.size() - linesNamedOneByOne;
        add(fmt::format("{} more {} copied before {} not in this history", n(more),
                        plural(more, "record", "records"), plural(more, "is", "are")));
    }
    if (const auto& gap = checks.gap) {
        add(fmt::format(
            "this history holds {} records and begins at {}, after the newest record "
            "copied ({}): records in between were never exported",
            n(gap->records), formatLocalMinute(gap->begins), formatLocalMinute(gap->newestCopied)));
    }
}

// What the bot reads otherwise than the game meant: records deleted in game, reasons in the
// game's language, names of another realm.
template <typename Add>
void addReadingFindings(const Checks& checks, const data::Choices& choices, Add&& add) {
    for (const auto& record : checks.deleted) {
        // With skipDeleted set, the pair is reported as skipped; otherwise it is only noted, and
        // both texts carry that choice.
        add(choices.has(Choice::skipDeleted)
                ? fmt::format("skipped the record on line {} and its undo on line {}: deleted "
                              "in game",
                              n(record.line), n(record.undoLine))
                : fmt::format("the record on line {} was deleted in game by the record on line {}",
                              n(record.line), n(record.undoLine)),
            Choice::skipDeleted);
    }
    for (const auto line : checks.deletedWithoutUndo) {
        add(
            fmt::format("the record on line {} was deleted in game, but no record among these "
                        "undoes it: kept",
                        n(line)));
    }
    for (const auto line : checks.loneUndos) {
        add(fmt::format(
            "the record on line {} undoes a record that is not among these records: kept",
            n(line)));
    }
    for (const auto& chain : checks.undoChains) {
        std::string text = fmt::format("the record on line {}", n(chain.lines.front()));
        if (chain.headLost) {
            text += " undoes a record that is not among these records and";
        }
        for (std::size_t i = 1; i < chain.lines.size(); ++i) {
            text += fmt::format("{} deleted in game by the record on line {}",
                                i == 1 ? " was" : ", which was", n(chain.lines[i]));
        }
        if (chain.broken) {
            text += ", which was deleted in game by a record that is not among these";
        }
        const std::size_t count = chain.lines.size();
        add(text + (count == 2 ? std::string(": both kept")
                               : fmt::format(": all {} kept", countWord(count))));
    }
    for (const auto line : checks.undoneUndos) {
        add(fmt::format(
            "the record on line {} undoes a record and was deleted in game itself: kept", n(line)));
    }
    for (const auto& count : checks.addonReasons) {
        // Reason numbers count from one, so reason 1 is the first entry of data::addonReasons.
        const data::AddonReason& reason = data::addonReasons[count.reason - 1u];
        add(fmt::format("{} {} the reason '{}', the add-on's {} for '{}': the bot reads it as "
                        "unknown",
                        n(count.records), plural(count.records, "record has", "records have"),
                        reason.text, reason.language, velto::engine::core::toString(reason.type)),
            Choice::translateReasons);
    }
    for (const auto& note : checks.realmNames) {
        // The alongside text is used only when stripRealms is on and the record also names the
        // short name; otherwise the note is reported as a near match. Both texts count as missing
        // names.
        add(note.alongside && choices.has(Choice::stripRealms)
                ? fmt::format("no Discord name for {}: the same record names {}, so it is not "
                              "looked up as {}",
                              note.name, note.shortName, note.shortName)
                : fmt::format("no Discord name for {}, but the names translation has {}", note.name,
                              note.shortName),
            Choice::stripRealms, true);
    }
}

// The rest: lines that name no player (a decay's, which the bot takes as it is), records kept
// for want of a timestamp, and what a mend of the text did.
template <typename Add>
void addOtherFindings(const Checks& checks, Add&& add) {
    if (const auto& noPlayer = checks.linesNamingNoPlayer; !noPlayer.empty()) {
        // A single line is named alone; several are counted and listed, ten at most.
        add(noPlayer.size() == 1
                ? fmt::format("command line {} names no player (a decay's percentage, say)",
                              n(noPlayer.front()))
                : fmt::format("{} command lines name no player (a decay's percentage, say): {}",
                              n(noPlayer.size()), firstNumbers(noPlayer)),
            Choice::skipEmpty);
    }
    if (const std::size_t skipped = checks.linesNamingNoPlayerSkipped; skipped > 0) {
        add(fmt::format("skipped {} command {} no player", n(skipped),
                        plural(skipped, "line that names", "lines that name")),
            Choice::skipEmpty);
    }
    for (const auto line : checks.keptWithoutTimestamp) {
        add(fmt::format("kept the record on line {}: it has no timestamp", n(line)));
    }
    for (const auto& line : checks.repaired) {
        add(fmt::format("repaired line {}: a '<' in the {} taken as text", n(line.line),
                        line.element));
    }
    if (const auto& text = checks.leftOutText) {
        add(fmt::format("left out '{}' after the end of the history on line {}", text->text,
                        n(text->line)));
    }
}

}  // namespace

std::vector<Finding> findings(const Checks& checks, const data::Choices& choices, Form form) {
    std::vector<Finding> found;
    // choice and namesMissing default to none and false, so most findings pass only their text.
    const auto add = [&found](std::string text, std::optional<Choice> choice = std::nullopt,
                              bool namesMissing = false) {
        found.push_back({std::move(text), choice, namesMissing});
    };
    // The point findings come first so they lead the check box, which shows only the first ten.
    addPointFindings(checks, form, add);
    addCopiedFindings(checks, choices, add);
    addReadingFindings(checks, choices, add);
    addOtherFindings(checks, add);
    return found;
}

std::vector<std::string> warningLines(const Checks& checks, const data::Choices& choices) {
    std::vector<std::string> lines;
    // Uses the full form, so every untranslated name appears in the log.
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
    // Counts the findings beyond the first ten, which the box leaves out.
    if (found.size() > sentencesInTheBox) {
        text += fmt::format("\n… and {} more (the log has them all)",
                            grouped(found.size() - sentencesInTheBox));
    }
    return text;
}

}  // namespace velto::brevane::brevaner::review
