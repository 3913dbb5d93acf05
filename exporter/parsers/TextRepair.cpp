/*
 * Detects and mends three ways an add-on export fails to read: text pasted after the history's end
 * tag, an export that never closes its history, and a '<' left unescaped inside a one-line text
 * element. openedHistory skips a byte-order mark, declarations and comments to find the DKP or
 * loot root, and historyEnd finds its end tag; both public checks start from these.
 * repairUnescapedText goes line by line through textLine, escaping only lines that are one whole
 * text element. Line numbers count '\n' from 1.
 */
#include "exporter/parsers/TextRepair.h"

#include <array>
#include <cstdint>

#include "exporter/parsers/XmlParserType.h"
#include "exporter/parsers/XmlTags.h"

namespace velto::brevane::brevaner::parsers {

namespace {

// The elements whose text an officer or the game can fill with anything.
constexpr std::array<std::string_view, 12> textElements = {
    xml::players,        xml::dkp,      xml::reason,   xml::playerName,    xml::itemNameName,
    xml::itemNumberName, xml::zoneName, xml::bossName, xml::timestampName, xml::costName,
    xml::deletes,        xml::deletedBy};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The element whose start tag opens the line and whose end tag closes it, and the text between
// the two; an empty element name when the line is of no such shape.
struct TextLine {
    std::string_view element;
    std::string_view before;  // up to and including the start tag
    std::string_view text;
    std::string_view after;  // from the end tag on
};

// Trims blanks at both ends and a trailing '\r', then tries each name. For "
// <reason>a<b</reason>" it gives before "  <reason>", text "a<b" and after "</reason>". `after`
// runs to the line's end, so it keeps trailing blanks and '\r'. A start tag with attributes does
// not match.
TextLine textLine(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start])) {
        ++start;
    }
    std::size_t end = line.size();
    while (end > start && (isBlank(line[end - 1]) || line[end - 1] == '\r')) {
        --end;
    }
    const std::string_view content = line.substr(start, end - start);
    for (const std::string_view element : textElements) {
        const std::size_t open = element.size() + 2;   // <element>
        const std::size_t close = element.size() + 3;  // </element>
        if (content.size() < open + close || content[0] != '<' ||
            content.substr(1, element.size()) != element || content[open - 1] != '>' ||
            content.substr(content.size() - close, 2) != "</" ||
            content.substr(content.size() - close + 2, element.size()) != element ||
            content.back() != '>') {
            continue;
        }
        return {element, line.substr(0, start + open),
                content.substr(open, content.size() - open - close),
                line.substr(start + content.size() - close)};
    }
    return {};
}

bool isSpace(char c) {
    return isBlank(c) || c == '\n' || c == '\r';
}

std::uint32_t lineAt(std::string_view text, std::size_t at) {
    std::uint32_t line = 1;
    for (std::size_t i = 0; i < at && i < text.size(); ++i) {
        line += text[i] == '\n' ? 1 : 0;
    }
    return line;
}

std::size_t skipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && isSpace(text[at])) {
        ++at;
    }
    return at;
}

// The name must be followed by '>', '/', white space or the text's end, so a longer name that
// merely begins with it does not count.
bool opensElement(std::string_view text, std::size_t at, std::string_view name) {
    if (text.substr(at, 1) != "<" || text.substr(at + 1, name.size()) != name) {
        return false;
    }
    const std::size_t after = at + 1 + name.size();
    return after == text.size() || text[after] == '>' || text[after] == '/' || isSpace(text[after]);
}

const std::string& historyRoot(XmlParserType type) {
    static const std::string dkp = velto::engine::core::toString(XmlParserType::dkpHistory);
    static const std::string loot = velto::engine::core::toString(XmlParserType::lootHistory);
    return type == XmlParserType::dkpHistory ? dkp : loot;
}

// The name of the history the text opens with, after a byte-order mark, a declaration and
// comments, and where its start tag begins; nothing when it opens with anything else.
std::optional<std::pair<std::string_view, std::size_t>> openedHistory(std::string_view text) {
    // Declarations and comments are skipped one after another, with the space between them.
    // Anything else, or one left unclosed, stops the skipping at its start.
    std::size_t at = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    for (;;) {
        at = skipSpace(text, at);
        const std::string_view rest = text.substr(at);
        const std::size_t end = rest.substr(0, 2) == "<?"     ? rest.find("?>")
                                : rest.substr(0, 4) == "<!--" ? rest.find("-->")
                                                              : std::string_view::npos;
        if (end == std::string_view::npos) {
            break;
        }
        at += end + (rest[1] == '?' ? 2 : 3);
    }
    for (const auto type : {XmlParserType::dkpHistory, XmlParserType::lootHistory}) {
        if (opensElement(text, at, historyRoot(type))) {
            return std::pair<std::string_view, std::size_t>{historyRoot(type), at};
        }
    }
    return std::nullopt;
}

// Where the end tag of the history begins and ends; nothing when the text has none.
std::optional<std::pair<std::size_t, std::size_t>> historyEnd(std::string_view text,
                                                              std::string_view name,
                                                              std::size_t from) {
    // Accepts white space between the name and '>', so "</name >" counts while "</namex>" is
    // passed over. The pair is the tag's start and the position just after its '>'.
    const std::string tag = "</" + std::string(name);
    for (std::size_t at = text.find(tag, from); at != std::string_view::npos;
         at = text.find(tag, at + 1)) {
        const std::size_t close = skipSpace(text, at + tag.size());
        if (close < text.size() && text[close] == '>') {
            return std::pair<std::size_t, std::size_t>{at, close + 1};
        }
    }
    return std::nullopt;
}

// The start of a left-out text as a sentence quotes it: its first line, cut at a character's
// start when long.
std::string excerpt(std::string_view text) {
    // Keeps the first line without trailing blanks. Past 40 bytes it cuts at byte 40, stepping
    // back over UTF-8 continuation bytes (10xxxxxx) so no character is split, and adds an
    // ellipsis.
    constexpr std::size_t longest = 40;
    std::size_t end = 0;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') {
        ++end;
    }
    while (end > 0 && isBlank(text[end - 1])) {
        --end;
    }
    if (end <= longest) {
        return std::string(text.substr(0, end));
    }
    std::size_t cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "…";
}

}  // namespace

std::optional<TextAfterHistory> textAfterHistory(std::string_view text) {
    const auto opened = openedHistory(text);
    if (!opened) {
        return std::nullopt;
    }
    const auto end = historyEnd(text, opened->first, opened->second);
    if (!end) {
        return std::nullopt;
    }
    const std::size_t after = skipSpace(text, end->second);
    // Nothing is reported when only white space follows the end tag, or when what follows opens
    // another history.
    if (after == text.size() || openedHistory(text.substr(end->second))) {
        return std::nullopt;
    }
    // The history part runs through the closing '>'; the left-out text's line is that of its first
    // non-space character.
    return TextAfterHistory{text.substr(0, end->second),
                            {lineAt(text, after), excerpt(text.substr(after))}};
}

std::optional<std::uint32_t> historyCutShortAt(std::string_view text) {
    const auto opened = openedHistory(text);
    if (!opened || historyEnd(text, opened->first, opened->second)) {
        return std::nullopt;
    }
    // Trailing white space is skipped so the line reported is that of the last character written,
    // not a final newline's.
    std::size_t last = text.size();
    while (last > 0 && isSpace(text[last - 1])) {
        --last;
    }
    return lineAt(text, last == 0 ? 0 : last - 1);
}

RepairedText repairUnescapedText(std::string_view text) {
    RepairedText repaired;
    repaired.text.reserve(text.size());
    std::uint32_t number = 1;
    while (!text.empty()) {
        // Each line keeps its '\n', so lines copied unchanged keep their breaks and the numbering
        // stays aligned.
        const std::size_t feed = text.find('\n');
        const std::string_view line =
            text.substr(0, feed == std::string_view::npos ? text.size() : feed + 1);
        text.remove_prefix(line.size());
        const std::string_view body = line.back() == '\n' ? line.substr(0, line.size() - 1) : line;
        const TextLine found = textLine(body);
        if (found.element.empty() || found.text.find('<') == std::string_view::npos) {
            repaired.text += line;
        } else {
            repaired.text += found.before;
            for (const char c : found.text) {
                if (c == '<') {
                    repaired.text += "&lt;";
                } else {
                    repaired.text += c;
                }
            }
            repaired.text += found.after;
            // Re-appends the '\n' that `body` dropped, which `after` does not hold.
            repaired.text += line.substr(body.size());
            repaired.lines.push_back({number, std::string(found.element)});
        }
        ++number;
    }
    return repaired;
}

}  // namespace velto::brevane::brevaner::parsers
