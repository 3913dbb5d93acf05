#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ToString.h"

namespace velto::brevane::brevaner::parsers {

// The kinds of XML history, named by their root element.
enum class XmlParserType : std::int32_t {
    dkpHistory = 0,
    lootHistory = 1,
};

// True exactly when `text` is the name of `type`, byte for byte.
bool compareXmlParserType(const std::string& text, XmlParserType type);

// The kind whose name the file's root element carries, judged from the file's first bytes as
// the XML reader would see them (a byte order mark and white space skipped), without loading
// the document; empty when the root is of no known kind, when something other than an element
// comes first, or when the file cannot be read. Loading the file still decides the outcome.
std::optional<XmlParserType> rootXmlParserType(const std::string& path);

// The same for a history given as its text.
std::optional<XmlParserType> rootXmlParserTypeOfText(std::string_view text);

}  // namespace velto::brevane::brevaner::parsers

namespace velto::engine::core {
template <>
std::string toString<brevane::brevaner::parsers::XmlParserType>(
    const brevane::brevaner::parsers::XmlParserType& type);
}  // namespace velto::engine::core
