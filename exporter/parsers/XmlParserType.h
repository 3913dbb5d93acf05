#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ToString.h"

namespace velto::brevane::brevaner::parsers {

// The kinds of XML history, named by their root element.
enum class XmlParserType : std::int32_t {
    dkpHistory = 0,
    lootHistory = 1,
};

// True exactly when `text` is the name of `type`, byte for byte.
bool compareXmlParserType(const std::string& text, XmlParserType type);

}  // namespace velto::brevane::brevaner::parsers

namespace velto::engine::core {
template <>
std::string toString<brevane::brevaner::parsers::XmlParserType>(
    const brevane::brevaner::parsers::XmlParserType& type);
}  // namespace velto::engine::core
