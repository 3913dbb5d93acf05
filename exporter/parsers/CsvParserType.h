#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ToString.h"

namespace velto::brevane::brevaner::parsers {

enum class CsvParserType : std::int32_t {
    namesTranslation = 0,
    unknown = 1,
};

// True exactly when `name` is the name of `type`, byte for byte.
bool compareCsvParserType(const std::string& name, CsvParserType type);

}  // namespace velto::brevane::brevaner::parsers

namespace velto::engine::core {
template <>
std::string toString<brevane::brevaner::parsers::CsvParserType>(
    const brevane::brevaner::parsers::CsvParserType& type);
}  // namespace velto::engine::core
