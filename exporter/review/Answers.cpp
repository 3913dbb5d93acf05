/*
 * Turns review results, failures, drop plans and the choices' table into JSON objects for the
 * faces that show them, and JSON into text. accountOfFailure rethrows the exception in flight to
 * tell the library's import errors from any other fault. The other functions build their objects
 * field by field from findings, totals and plans computed elsewhere.
 */
#include "exporter/review/Answers.h"

#include <exception>

#include "exporter/parsers/ImportError.h"
#include "exporter/review/ChoiceTable.h"
#include "exporter/review/Sentences.h"

namespace velto::brevane::brevaner::review {

namespace {

using nlohmann::json;

json position(const std::optional<std::size_t>& at) {
    // An absent position becomes -1, which dropPlanJson uses for a file the drop does not hold.
    return at ? json(*at) : json(-1);
}

}  // namespace

FailureAccount accountOfFailure(std::string_view name, FileKind kind) {
    try {
        // Rethrows the exception being handled so the catch clauses below sort it by kind; outside
        // a catch block a bare throw calls std::terminate.
        throw;
    } catch (const parsers::ImportError& error) {
        return {failureSentence(error, name, kind), error.what(), repairLabel(error)};
    } catch (const std::exception& error) {
        // Any other exception gets the unconvertible sentence and an empty repair label, so
        // failureJson reports it as not repairable.
        return {unconvertibleSentence(name), error.what(), ""};
    }
}

json reviewJson(const Review& review, const data::Choices& choices, std::string_view label) {
    const std::size_t lines = review.checks.lines;
    json findingsJson = json::array();
    for (const auto& finding : findings(review.checks, choices, Form::full)) {
        findingsJson.push_back({{"text", asSentence(finding.text)},
                                {"choice", finding.choice ? rowOf(*finding.choice).name : ""}});
    }
    json offers = json::array();
    for (const auto& row : choiceTable) {
        // Only choices the checks offer are listed, in the table's order, each marked with whether
        // it is already chosen.
        if (review.checks.offers.has(row.choice)) {
            offers.push_back(
                {{"name", row.name}, {"label", row.label}, {"chosen", choices.has(row.choice)}});
        }
    }
    json totals = json::array();
    for (const auto& total : review.totals) {
        totals.push_back({total.name, total.lines, total.points, total.items});
    }
    return {{"summary", checkSummary(review, choices.since, label)},
            {"lines", lines},
            {"linesText",
             grouped(static_cast<std::int64_t>(lines)) + (lines == 1 ? " line" : " lines")},
            {"findings", std::move(findingsJson)},
            {"offers", std::move(offers)},
            {"totals", std::move(totals)}};
}

json namesJson(const parsers::NamesImport& names, std::string_view label, std::string_view doubt) {
    json sentences = json::array();
    for (const auto& finding : namesFindings(names)) {
        sentences.push_back(asSentence(finding));
    }
    return {{"status", namesInUseSentence(label, names.names)},
            {"doubt", doubt.empty() ? std::string() : namesDoubtSentence(label, doubt)},
            {"findings", std::move(sentences)}};
}

json failureJson(const FailureAccount& failure) {
    return {{"sentence", failure.sentence},
            {"message", failure.message},
            {"repairable", failure.repairable()},
            {"repairLabel", failure.repairLabel}};
}

json dropPlanJson(const DropPlan& plan) {
    return {{"namesFile", position(plan.namesFile)},
            {"history", position(plan.history)},
            {"refusal", plan.refusal},
            {"refused", plan.refused == FileKind::names ? "names" : "history"}};
}

json choiceTableJson() {
    json rows = json::array();
    for (const auto& row : choiceTable) {
        rows.push_back({{"name", row.name}, {"flag", row.flag}, {"label", row.label}});
    }
    return rows;
}

std::string jsonText(const json& value) {
    // No indentation; error_handler_t::replace swaps invalid UTF-8 bytes for U+FFFD instead of
    // throwing, and ensure_ascii false keeps other characters unescaped.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace velto::brevane::brevaner::review
