/*
 * Backs the page's visit: each public call takes what the page gives, updates the session and
 * answers with one JSON object. convert is where most calls end. It reads the stored history bytes
 * again with the current choices when asked, then builds the "history" answer from one Selection,
 * its pasting lines and its review. Each time the history is shown, the copies known then are kept
 * in shown_, so that a later "copiedParts" is matched against the same lines and parts the page
 * showed. Failures to read are turned into "failure", "namesFailure" or "pasted" answers instead
 * of escaping to the page.
 */
#include "exporter/review/PageSession.h"

#include <ctime>
#include <new>

#include "exporter/data/MessageParts.h"
#include "exporter/review/Answers.h"
#include "exporter/review/ChoiceTable.h"
#include "exporter/review/MissingNames.h"
#include "exporter/review/NamesFileDoubt.h"
#include "exporter/review/Pasting.h"
#include "exporter/review/Review.h"
#include "exporter/review/Sentences.h"
#include "exporter/review/Times.h"

namespace velto::brevane::brevaner::review {

namespace {

using nlohmann::json;

// Seconds since the epoch, from std::time; the stamp given to records put into the copy log.
std::int64_t nowInSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

// The name the page gives, or what stands for the pasted text when it gives none.
std::string labelOf(std::string_view name) {
    return name.empty() ? std::string(pastedTextName) : std::string(name);
}

// Parts are labelled from 1: with three parts the second reads "Copy part 2 of 3", and a single
// part just "Copy".
json partsJson(const PastingLines& lines) {
    json parts = json::array();
    const std::size_t count = lines.parts.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto& part = lines.parts[i];
        parts.push_back({{"firstLine", part.firstLine},
                         {"lines", part.lines},
                         {"length", part.length},
                         {"tooLong", part.tooLong},
                         {"label", copyPartLabel(i + 1, count)}});
    }
    return parts;
}

// The players without a Discord name that the names file does not list yet, each with the
// name the translation has but for case or accents (or ""), and the texts of the fields that
// complete the names file.
json addNamesJson(const Selection& selection, const Checks& checks,
                  const models::DataModels& models) {
    json names = json::array();
    for (const auto& name : missingNames(selection, checks, models)) {
        std::string hint;
        // When a name has several near matches, the last one's hint wins; with none the hint stays
        // "".
        for (const auto& near : checks.nearMatches) {
            if (near.name == name) {
                hint = nearMatchHint(near.match);
            }
        }
        names.push_back({{"name", name}, {"hint", hint}});
    }
    return {{"names", std::move(names)},
            {"label", addNamesLabel},
            {"explanation", addNamesExplanation},
            {"saveLabel", saveNamesFileLabel}};
}

json historyJson(const data::History& history, const data::Choices& choices, std::string_view label,
                 const models::DataModels& models, const CopyLog& copies) {
    // Records copied before are matched first, because the selection is built with them. The text,
    // parts, review and names then all come from this one selection.
    const CopiedBefore before = matchCopied(history, copies);
    const Selection selection(history, choices, &before);
    PastingLines lines = pastingLines(selection);
    json parts = partsJson(lines);
    const Review review = reviewHistory(selection);
    return {{"text", std::move(lines.text)},
            {"parts", std::move(parts)},
            {"review", reviewJson(review, choices, label)},
            {"addNames", addNamesJson(selection, review.checks, models)},
            {"namesWarning", models.nameTranslations ? "" : missingNamesWarning},
            {"recutWarning", recutWarning}};
}

}  // namespace

PageSession::PageSession() = default;

json PageSession::importNames(std::string_view name, std::string_view bytes) {
    // The name and bytes are stored only after the import succeeded, and convert(true) then reads
    // the history again with the new translation. Running out of memory gives the too-large
    // sentence; any other failure gives the account for a names file.
    const std::string label = labelOf(name);
    try {
        const std::string csv(bytes);
        const auto imported =
            csvParser_.importCsvText(csv, label, parsers::CsvParserType::namesTranslation);
        namesName_ = label;
        namesBytes_ = csv;
        json answer = convert(true);
        answer["names"] = namesJson(imported, label, namesFileDoubt(csv).value_or(""));
        return answer;
    } catch (const std::bad_alloc&) {
        return {{"namesFailure", failureJson({tooLargeSentence(label), "", ""})}};
    } catch (...) {
        return {{"namesFailure", failureJson(accountOfFailure(label, FileKind::names))}};
    }
}

json PageSession::giveHistory(std::string_view name, std::string_view bytes) {
    // A new history's records are matched against what was copied from scratch.
    historyGiven_ = true;
    historyName_ = labelOf(name);
    historyBytes_.assign(bytes);
    // A new history always starts with repairText off, so reading '<' as text must be chosen again
    // for it.
    choices_.chosen.set(data::Choice::repairText, false);
    return convert(true);
}

json PageSession::historyTooLarge(std::string_view name) {
    // The history is forgotten entirely, so later choices convert nothing until another one is
    // given.
    historyGiven_ = false;
    history_.reset();
    historyBytes_.clear();
    return {{"failure", failureJson({tooLargeSentence(labelOf(name)), "", ""})},
            {"historyStatus", noHistoryInUseSentence}};
}

CopyLog PageSession::knownCopies() const {
    // The records of the log kept in the browser go before those of the earlier exports.
    CopyLog known = earlier_;
    if (remembered_) {
        known.records.insert(known.records.begin(), remembered_->records.begin(),
                             remembered_->records.end());
    }
    return known;
}

json PageSession::giveEarlierExport(std::string_view name, std::string_view bytes) {
    const std::string label = labelOf(name);
    try {
        models::DataModels none;
        // It is read with empty models because only its records are kept, not its names.
        const data::History earlier = parsers::XmlParser(none, parsers::Reading{1, false, true})
                                          .parseHistoryText(bytes, label);
        CopyLog log = logOfEarlierExport(earlier, label);
        earlier_.records.insert(earlier_.records.end(), log.records.begin(), log.records.end());
        earlier_.earlierExport = label;
        // The history in hand is shown against the added copies without being read again.
        json answer = convert(false);
        answer["pasted"] = {{"status", earlierExportSentence(label, log.records.size())},
                            {"failure", nullptr}};
        return answer;
    } catch (...) {
        FailureAccount failure = accountOfFailure(label, FileKind::history);
        // On failure nothing is added to earlier_, and no repair is offered for an already pasted
        // file.
        failure.sentence = alreadyPastedPrefix + failure.sentence;
        failure.repairLabel.clear();
        return {{"pasted", {{"status", ""}, {"failure", failureJson(failure)}}}};
    }
}

json PageSession::giveCopyLog(std::string_view text) {
    try {
        remembered_ = readCopyLog(text, "the copy log kept in this browser");
    } catch (...) {
        // A log the browser holds that is none any more: it is forgotten, not half read.
        remembered_ = CopyLog{};
    }
    // The history in hand, if any, is shown again against the log now held.
    return convert(false);
}

json PageSession::copied(const json& parts) {
    // This needs remembering on and a history in hand; otherwise the answer is empty and nothing
    // is recorded.
    if (!remembered_ || !history_) {
        return json::object();
    }
    // Matching against shown_ instead of the copies known now rebuilds the lines the page showed,
    // so the part numbers point at the same lines. Entries that are not unsigned numbers in range
    // are ignored.
    const CopiedBefore before = matchCopied(*history_, shown_);
    const Selection selection(*history_, choices_, &before);
    const PastingLines lines = pastingLines(selection);
    std::vector<bool> copied(lines.parts.size(), false);
    for (const auto& part : parts) {
        if (part.is_number_unsigned() && part.get<std::size_t>() < copied.size()) {
            copied[part.get<std::size_t>()] = true;
        }
    }
    remembered_ = withCopied(std::move(*remembered_), *history_,
                             recordsCopied(selection, lines, copied), nowInSeconds());
    return {{"copyLog", copyLogText(*remembered_)}};
}

json PageSession::addNames(const json& typed) {
    std::vector<NamesLine> lines;
    json problems = json::array();
    bool refused = false;
    // Fields that are not a pair of strings are skipped and get no entry in problems. Any problem
    // refuses the whole set, and nothing is saved.
    for (const auto& field : typed) {
        if (!field.is_array() || field.size() != 2 || !field[0].is_string() ||
            !field[1].is_string()) {
            continue;
        }
        const std::string discordName = field[1].get<std::string>();
        const std::string problem = discordNameProblem(discordName);
        refused = refused || !problem.empty();
        problems.push_back(problem);
        // A Discord name left empty gets the problem "" and no line. If every field is empty, the
        // answer is empty.
        if (!discordName.empty()) {
            lines.push_back({discordName, field[0].get<std::string>()});
        }
    }
    if (refused) {
        return {{"addNamesRefused", std::move(problems)}};
    }
    if (lines.empty()) {
        return json::object();
    }
    // The names file in use, or a new one, with the lines: the page offers it to be saved, and
    // its translation is the one in use at once.
    const std::string name = models_.nameTranslations ? namesName_ : std::string(newNamesFileName);
    const std::string before = models_.nameTranslations ? namesBytes_ : std::string();
    std::string after = namesFileWith(before, lines);
    // Importing the completed bytes makes its translation the one in use and reads the history
    // again. "appended" is what follows the old bytes, which namesFileWith keeps unchanged.
    // Example: old bytes "A,a" with a "\n" ending, plus {"B", "b"}, give "\nB,b\n".
    json answer = importNames(name, after);
    answer["namesSaved"] = {{"name", name}, {"appended", after.substr(before.size())}};
    return answer;
}

json PageSession::choose(const json& change) {
    // "addNames", "copiedParts" and "remember" each answer on their own. Only "since" and the
    // named choices can be combined in one change.
    if (const auto typed = change.find("addNames"); typed != change.end() && typed->is_array()) {
        return addNames(*typed);
    }
    if (const auto parts = change.find("copiedParts"); parts != change.end() && parts->is_array()) {
        return copied(*parts);
    }
    if (const auto remember = change.find("remember");
        remember != change.end() && remember->is_boolean()) {
        // Turning remembering on starts from an empty log, dropping any held; turning it off
        // forgets the log, and the null "copyLog" tells the page to forget it too.
        remembered_.reset();
        if (remember->get<bool>()) {
            remembered_ = CopyLog{};
        }
        json answer = convert(false);
        answer["copyLog"] = remembered_ ? json(copyLogText(*remembered_)) : json(nullptr);
        return answer;
    }
    // Changes are made on a copy, so a refused time leaves every choice as it was, including the
    // true or false choices sent with it.
    data::Choices chosen = choices_;
    if (const auto since = change.find("since"); since != change.end() && since->is_string()) {
        const std::string text = since->get<std::string>();
        chosen.since.reset();
        // "" clears the time, which keeps every record.
        if (!text.empty()) {
            chosen.since = parseTime(text);
            if (!chosen.since) {
                return {{"timeRefused", true}};
            }
        }
    }
    for (const auto& [key, value] : change.items()) {
        if (const auto choice = choiceNamed(key); choice && value.is_boolean()) {
            chosen.chosen.set(*choice, value.get<bool>());
        }
    }
    // The history is read again only when a changed choice affects reading, or when no history is
    // held because the last read failed.
    const bool readAgain = readsAgain(choices_.chosen, chosen.chosen) || !history_;
    choices_ = chosen;
    return convert(readAgain);
}

// The history in hand with the choices as they are now, or its failure; nothing before a
// history is given.
json PageSession::convert(bool readAgain) {
    if (!historyGiven_) {
        return json::object();
    }
    try {
        if (readAgain) {
            // The old history is destroyed before the new one is parsed, so both are never held at
            // once.
            history_.reset();
            history_ = xmlParser_.parseHistoryText(historyBytes_, historyName_, choices_);
        }
        // This must happen on every showing, because copied() rebuilds the parts from shown_.
        shown_ = knownCopies();
        return {{"history", historyJson(*history_, choices_, historyName_, models_, shown_)},
                {"historyStatus", historyInUseSentence(historyName_)}};
    } catch (const std::bad_alloc&) {
        // historyGiven_ stays true, so the next choice tries to read the bytes again, because
        // !history_ forces readAgain.
        history_.reset();
        return {{"failure", failureJson({tooLargeSentence(historyName_), "", ""})},
                {"historyStatus", noHistoryInUseSentence}};
    } catch (...) {
        history_.reset();
        return {{"failure", failureJson(accountOfFailure(historyName_, FileKind::history))},
                {"historyStatus", noHistoryInUseSentence}};
    }
}

json PageSession::planDrop(const std::vector<std::string>& names) {
    return dropPlanJson(review::planDrop(names));
}

}  // namespace velto::brevane::brevaner::review
