#include "exporter/parsers/TextRepair.h"

#include <array>
#include <cstdint>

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

}  // namespace

RepairedText repairUnescapedText(std::string_view text) {
    RepairedText repaired;
    repaired.text.reserve(text.size());
    std::uint32_t number = 1;
    while (!text.empty()) {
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
            repaired.text += line.substr(body.size());
            repaired.lines.push_back({number, std::string(found.element)});
        }
        ++number;
    }
    return repaired;
}

}  // namespace velto::brevane::brevaner::parsers
