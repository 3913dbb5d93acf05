#include "exporter/review/PageSession.h"

#include <fmt/format.h>

#include <new>

#include "exporter/data/MessageParts.h"
#include "exporter/review/Answers.h"
#include "exporter/review/ChoiceTable.h"
#include "exporter/review/NamesFileDoubt.h"
#include "exporter/review/Review.h"
#include "exporter/review/Sentences.h"
#include "exporter/review/Times.h"

namespace velto::brevane::brevaner::review {

namespace {

using nlohmann::json;

// The name the page gives, or what stands for the pasted text when it gives none.
std::string labelOf(std::string_view name) {
    return name.empty() ? std::string(pastedTextName) : std::string(name);
}

json partsJson(std::string_view text) {
    json parts = json::array();
    for (const auto& part : data::splitIntoMessages(text)) {
        parts.push_back({{"firstLine", part.firstLine},
                         {"lines", part.lines},
                         {"length", part.length},
                         {"tooLong", part.tooLong}});
    }
    return parts;
}

json historyJson(const data::History& history, const data::Choices& choices, std::string_view label,
                 bool namesInUse) {
    const Selection selection(history, choices);
    std::string text = keptCommands(selection);
    json parts = partsJson(text);
    return {{"text", std::move(text)},
            {"parts", std::move(parts)},
            {"review", reviewJson(reviewHistory(selection), choices, label)},
            {"namesWarning", namesInUse ? "" : missingNamesWarning}};
}

}  // namespace

PageSession::PageSession() = default;

json PageSession::importNames(std::string_view name, std::string_view bytes) {
    const std::string label = labelOf(name);
    try {
        const std::string csv(bytes);
        const auto imported =
            csvParser_.importCsvText(csv, label, parsers::CsvParserType::namesTranslation);
        json answer = convert(true);
        answer["names"] = namesJson(imported, label, namesFileDoubt(csv).value_or(""));
        return answer;
    } catch (const std::bad_alloc&) {
        return {{"namesFailure", failureJson({tooLargeSentence(label), "", false})}};
    } catch (...) {
        return {{"namesFailure", failureJson(accountOfFailure(label, FileKind::names))}};
    }
}

json PageSession::giveHistory(std::string_view name, std::string_view bytes) {
    historyGiven_ = true;
    historyName_ = labelOf(name);
    historyBytes_.assign(bytes);
    choices_.chosen.set(data::Choice::repairText, false);
    return convert(true);
}

json PageSession::historyTooLarge(std::string_view name) {
    historyGiven_ = false;
    history_.reset();
    historyBytes_.clear();
    return {{"failure", failureJson({tooLargeSentence(labelOf(name)), "", false})}};
}

json PageSession::choose(const json& change) {
    data::Choices chosen = choices_;
    if (const auto since = change.find("since"); since != change.end() && since->is_string()) {
        const std::string text = since->get<std::string>();
        chosen.since.reset();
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
            history_.reset();
            history_ = xmlParser_.parseHistoryText(historyBytes_, historyName_, choices_);
        }
        return {{"history", historyJson(*history_, choices_, historyName_,
                                        models_.nameTranslations != nullptr)}};
    } catch (const std::bad_alloc&) {
        history_.reset();
        return {{"failure", failureJson({tooLargeSentence(historyName_), "", false})}};
    } catch (...) {
        history_.reset();
        return {{"failure", failureJson(accountOfFailure(historyName_, FileKind::history))}};
    }
}

json PageSession::planDrop(const std::vector<std::string>& names) {
    return dropPlanJson(review::planDrop(names));
}

void PageSession::warmUp() {
    std::string xml = "<dkphistory>\n";
    for (int record = 0; record < 400; ++record) {
        xml += fmt::format(
            "    <historyentry>\n        <playerstring>Árvën{0},Bob{1},Cëlia{2},</playerstring>\n"
            "        <dkp>{3}</dkp>\n        <timestamp>{4}</timestamp>\n"
            "        <reason>{5}</reason>\n        <deletes></deletes>\n"
            "        <deletedby></deletedby>\n    </historyentry>\n",
            record % 7, record % 5, record % 3, record % 5 == 4 ? "-12.5,-4,2,-10%" : "10",
            1700000000 + record, record % 5 == 4 ? "Weekly Decay" : "On Time Bonus");
    }
    xml += "</dkphistory>\n";
    PageSession session;
    static_cast<void>(jsonText(session.giveHistory("warm-up", xml)));
}

}  // namespace velto::brevane::brevaner::review
