#include "exporter/parsers/CsvParser.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "engine/FileUtils.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/parsers/NameTranslationParser.h"

namespace velto::brevane::brevaner::parsers {

EntryList CsvParser::parseCsv(const std::string& path, CsvParserType type) {
    return parseCsvText(cocos2d::FileUtils::getInstance()->getStringFromFile(path), path, type);
}

EntryList CsvParser::parseCsvText(const std::string& csv, const std::string& path,
                                  CsvParserType type) {
    if (csv.empty()) {
        throw Failure<std::logic_error>(ImportError::Scope::file, "CSV is empty.");
    }
    if (type == CsvParserType::namesTranslation) {
        return std::make_unique<NameTranslationParser>(models_)->parseCsv(csv);
    }
    throw Failure<std::logic_error>(ImportError::Scope::file,
                                    fmt::format("No parser for CSV of type '{}' from file '{}'",
                                                velto::engine::core::toString(type), path));
}

}  // namespace velto::brevane::brevaner::parsers
