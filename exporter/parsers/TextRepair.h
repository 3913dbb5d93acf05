#pragma once

#include <cstdint>
#include <optional>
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

// A history whose end tag is followed by more than blanks (a word pasted after it, say): the
// text up to and including the end tag, and the first of what follows, on the line it begins.
// Never for what follows when it opens another history: that is histories pasted one after
// another.
struct TextAfterHistory {
    std::string_view history;
    data::LeftOutText leftOut;
};
std::optional<TextAfterHistory> textAfterHistory(std::string_view text);

// The line of the last character of a text that opens a history and never closes it: an
// export not copied whole.
std::optional<std::uint32_t> historyCutShortAt(std::string_view text);

}  // namespace velto::brevane::brevaner::parsers
