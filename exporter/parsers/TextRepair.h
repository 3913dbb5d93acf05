#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exporter/data/History.h"

namespace velto::brevane::brevaner::parsers {

// A history text with the '<' that the add-on left unescaped in its texts escaped.
struct RepairedText {
    std::string text;
    std::vector<data::RepairedLine> lines;  // empty when nothing needed it
};

// The add-on writes one element a line and escapes nothing: a line that is the start tag of
// one of the record's text elements, its text and its own end tag, alone but for blanks, and
// whose text holds a '<', gets that text taken as text ('<' as "&lt;"). Every other byte,
// every other line and the line count stay as they are.
RepairedText repairUnescapedText(std::string_view text);

}  // namespace velto::brevane::brevaner::parsers
