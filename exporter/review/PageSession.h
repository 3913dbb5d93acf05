#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exporter/data/Choices.h"
#include "exporter/data/History.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/review/CopyLog.h"

namespace velto::brevane::brevaner::review {

// What the page holds for one visit, as the window does for one run: the names translation in
// use, the last history given (its name and bytes, to be read again, and what it gave) and the
// officer's choices. Each call answers with everything the page shows of its outcome, as one
// JSON object that may hold:
//   "names"         the translation in use after a names file (see namesJson)
//   "namesFailure"  a names file refused (see failureJson); the translation in use stays
//   "history"       the history in hand: "text" (its kept lines), "parts" ([{"firstLine",
//                   "lines", "length", "tooLong"}], Discord-sized runs of lines), "review" (see
//                   reviewJson), "addNames" ({"names": [{"name", "hint"}], the players
//                   without a Discord name and the near match beside each; "label",
//                   "explanation", "saveLabel"}) and "namesWarning" (the warning shown without
//                   a translation, or "")
//   "namesSaved"    the names file completed: {"name", "appended"}, the text added to the end
//                   of the bytes it was given (or of none); its translation is in use
//   "addNamesRefused" for each field, why its name cannot be saved (or ""); nothing changed
//   "failure"       the history given could not be read (see failureJson)
//   "historyStatus" with "history" or "failure": the history in use, as its file control says
//   "timeRefused"   true for a time to keep records from that is no time; nothing changed
//   "pasted"        the earlier exports given as already pasted: {"status", "failure"}
//   "copyLog"       the copy log's text, for the page to keep in the browser (null: forget it)
class PageSession {
public:
    PageSession();
    PageSession(const PageSession&) = delete;
    PageSession& operator=(const PageSession&) = delete;

    // A names file: its translation replaces the one in use, and a history in hand is read
    // again with it.
    nlohmann::json importNames(std::string_view name, std::string_view bytes);

    // A history, read as it is: reading a '<' as text is chosen for one history at a time. The
    // empty name stands for the pasted text.
    nlohmann::json giveHistory(std::string_view name, std::string_view bytes);

    // A history the page could not hand over, for want of memory.
    nlohmann::json historyTooLarge(std::string_view name);

    // An earlier export, whose records the bot was given already: they count as copied.
    nlohmann::json giveEarlierExport(std::string_view name, std::string_view bytes);

    // The copy log the page keeps in the browser, from an earlier visit: remembering is on.
    nlohmann::json giveCopyLog(std::string_view text);

    // Changes the choices: "since" (a time as parseTime reads it, or "" for every record) and
    // any choice by its name in the choices' table, true or false; the history in hand is
    // shown anew, read again where a choice changes how it is read. Also "remember" (keep a
    // copy log in the browser, or forget it), "copiedParts" (the parts of the lines in hand
    // that were copied, by their numbers from 0, the lines shown staying as they are: their
    // records go into the copy log), and "addNames" ([[in-game name, Discord name typed], ...]:
    // the names file completed with the names typed, or every refusal).
    nlohmann::json choose(const nlohmann::json& change);

    const data::Choices& choices() const { return choices_; }

    // What a drop of files imports, by their names (see dropPlanJson).
    static nlohmann::json planDrop(const std::vector<std::string>& names);

    // Converts and reviews a history of the add-on's shape once, so that the code a first
    // history runs is compiled and warm before it is chosen.
    static void warmUp();

private:
    nlohmann::json convert(bool readAgain);
    nlohmann::json addNames(const nlohmann::json& typed);
    nlohmann::json copied(const nlohmann::json& parts);
    CopyLog knownCopies() const;

    models::DataModels models_;
    parsers::CsvParser csvParser_{models_};
    parsers::XmlParser xmlParser_{models_, parsers::Reading{1, false, true}};
    // What the bot has: the copy log kept in the browser, while remembering is on, and the
    // records of the earlier exports given as already pasted.
    std::optional<CopyLog> remembered_;
    CopyLog earlier_;
    // What was known copied when the history in hand was last shown: the parts the page copies
    // are those it showed.
    CopyLog shown_;
    // The names file in use, as it was given.
    std::string namesName_;
    std::string namesBytes_;
    bool historyGiven_ = false;
    std::string historyName_;
    std::string historyBytes_;
    std::optional<data::History> history_;
    data::Choices choices_;
};

}  // namespace velto::brevane::brevaner::review
