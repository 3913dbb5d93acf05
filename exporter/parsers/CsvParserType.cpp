/*
 * Names each CSV kind as text and compares a text with a kind's name.
 */
#include "exporter/parsers/CsvParserType.h"

namespace velto::brevane::brevaner::parsers {

bool compareCsvParserType(const std::string& name, CsvParserType type) {
    return name == velto::engine::core::toString(type);
}

}  // namespace velto::brevane::brevaner::parsers

namespace velto::engine::core {

template <>
std::string toString<brevane::brevaner::parsers::CsvParserType>(
    const brevane::brevaner::parsers::CsvParserType& type) {
    // Every kind but namesTranslation is named "unknown", so compareCsvParserType("unknown",
    // unknown) holds.
    if (type == brevane::brevaner::parsers::CsvParserType::namesTranslation) {
        return "namesTranslation";
    }
    return "unknown";
}

}  // namespace velto::engine::core
