#pragma once

#include <string>
#include <string_view>

#include "exporter/parsers/ICsvParser.h"
#include "exporter/review/Review.h"

namespace velto::brevane::brevaner::review {

// A text as a JSON string: quotes, backslashes and control bytes escaped, every other byte as
// it is (the texts are UTF-8).
void appendJsonString(std::string& json, std::string_view text);

// Everything the page shows of the lines in hand, as the library words it: the account of
// the records ("summary"), the line count ("lines", and "linesText" as "47 lines"), the
// findings as sentences with the mend that changes each ("findings": [{"text", "mend"}]), the
// mends offered ("offers"), and the totals per name ("totals": [[name, lines, points,
// items]]). `label` names the file, or stands for the pasted text.
std::string reviewJson(const Review& review, const Choices& choices, std::string_view label);

// What the page shows of the names translation in use: "status", "doubt" (a sentence, or
// empty) and "findings" (sentences).
std::string namesJson(const parsers::NamesImport& names, std::string_view label,
                      std::string_view doubt);

// The name of a mend as the page and the JSON call it: "skipDeleted", "translateReasons",
// "stripRealms", "skipEmpty", or empty for none.
std::string_view mendName(Mend mend);

}  // namespace velto::brevane::brevaner::review
