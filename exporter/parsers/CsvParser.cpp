#include "exporter/parsers/CsvParser.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "engine/FileUtils.h"
#include "exporter/parsers/NameTranslationParser.h"

namespace velto::brevane::brevaner::parsers {

EntryList CsvParser::parseCsv(const std::string& path, CsvParserType type) {
    const std::string csv = cocos2d::FileUtils::getInstance()->getStringFromFile(path);
    if (csv.empty()) {
        throw std::logic_error("CSV is empty.");
    }
    if (type == CsvParserType::namesTranslation) {
        return std::make_unique<NameTranslationParser>(models_)->parseCsv(csv);
    }
    throw std::logic_error(fmt::format("No parser for CSV of type '{}' from file '{}'",
                                       velto::engine::core::toString(type), path));
}

}  // namespace velto::brevane::brevaner::parsers
