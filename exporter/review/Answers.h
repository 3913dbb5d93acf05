#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "exporter/data/Choices.h"
#include "exporter/parsers/ICsvParser.h"
#include "exporter/review/DropPlan.h"
#include "exporter/review/Review.h"

namespace velto::brevane::brevaner::review {

// A file that could not be used, as every face shows it: the sentence that names it, the
// reader's own message (empty where there is none), and the label of the button that reads it
// mended (a '<' as text, a history without what was pasted after it), or "".
struct FailureAccount {
    std::string sentence;
    std::string message;
    std::string repairLabel;

    bool repairable() const { return !repairLabel.empty(); }
};

// The failure of the exception being handled, for the file `name` as the face shows it: the
// library's own, or a fault of the program. Must be called from a catch block.
FailureAccount accountOfFailure(std::string_view name, FileKind kind);

// What the page and the JSON say of the kept lines, as the library words it:
//   "summary"    the account of the records ("312 of 24,800 records from …, 12,340 lines, …")
//   "lines"      the line count, and "linesText" as "47 lines"
//   "findings"   [{"text", "choice"}]: each finding as a sentence with the name of the choice
//                that changes it, or ""
//   "offers"     [{"name", "label", "chosen"}]: the choices that change these records, from
//                the choices' table, whether chosen or not
//   "totals"     [[name, lines, points, items]]
nlohmann::json reviewJson(const Review& review, const data::Choices& choices,
                          std::string_view label);

// The names translation in use: "status", "doubt" (a sentence, or "") and "findings"
// (sentences).
nlohmann::json namesJson(const parsers::NamesImport& names, std::string_view label,
                         std::string_view doubt);

// {"sentence", "message", "repairable", "repairLabel"}: the label of the button that reads the
// file mended, or "".
nlohmann::json failureJson(const FailureAccount& failure);

// What a drop of files imports: "namesFile" and "history" (positions, or -1), "refusal" (empty
// unless nothing is to be imported) and "refused" ("history" or "names").
nlohmann::json dropPlanJson(const DropPlan& plan);

// The choices' table: [{"name", "flag", "label"}], in its order.
nlohmann::json choiceTableJson();

// The JSON as text. Bytes that are not UTF-8 become U+FFFD, as a browser decodes them.
std::string jsonText(const nlohmann::json& json);

}  // namespace velto::brevane::brevaner::review
