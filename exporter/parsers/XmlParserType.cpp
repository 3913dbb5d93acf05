/*
 * Maps each XML history kind to the lowercase root element name it is known by, and compares text
 * against that name exactly.
 */
#include "exporter/parsers/XmlParserType.h"

namespace velto::brevane::brevaner::parsers {

bool compareXmlParserType(const std::string& text, XmlParserType type) {
    return text == velto::engine::core::toString(type);
}

}  // namespace velto::brevane::brevaner::parsers

namespace velto::engine::core {

template <>
std::string toString<brevane::brevaner::parsers::XmlParserType>(
    const brevane::brevaner::parsers::XmlParserType& type) {
    using brevane::brevaner::parsers::XmlParserType;
    switch (type) {
        case XmlParserType::dkpHistory:
            return "dkphistory";
        case XmlParserType::lootHistory:
            return "loothistory";
    }
    // Reached only for a value outside both enumerators, such as one cast from another integer.
    return "unknown";
}

}  // namespace velto::engine::core
