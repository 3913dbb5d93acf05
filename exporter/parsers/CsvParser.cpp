/*
 * Reads a names CSV from disk, or takes it as given text, and turns each failure into a distinct
 * import problem. It then hands the text to the names translation parser, which works on the
 * shared models. The path is recorded as the names file only after that parser returns, so a
 * throwing parse leaves namesFile as it was.
 */
#include "exporter/parsers/CsvParser.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

#include "engine/FileUtils.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/parsers/NameTranslationParser.h"

namespace velto::brevane::brevaner::parsers {

NamesImport CsvParser::importCsv(const std::string& path, CsvParserType type) {
    const auto* files = cocos2d::FileUtils::getInstance();
    const std::string csv = files->getStringFromFile(path);
    // A file that cannot be read is as empty as one without a byte, but the user is told why.
    if (csv.empty() && !files->isFileExist(path)) {
        // A directory at the path counts as unreadable, and anything else that is absent counts as
        // missing.
        throw Failure<std::logic_error>(files->isDirectoryExist(path)
                                            ? ImportError::Problem::unreadable
                                            : ImportError::Problem::missingFile,
                                        "CSV is empty.");
    }
    // Empty text from a file whose size is above zero means the read failed, not that the file is
    // empty.
    if (csv.empty() && files->getFileSize(path) > 0) {
        throw Failure<std::logic_error>(ImportError::Problem::unreadable, "CSV is empty.");
    }
    return importCsvText(csv, path, type);
}

NamesImport CsvParser::importCsvText(const std::string& csv, const std::string& path,
                                     CsvParserType type) {
    // Reached alike for an existing empty file and for empty given text.
    if (csv.empty()) {
        throw Failure<std::logic_error>(ImportError::Problem::empty, "CSV is empty.");
    }
    // Only the names translation kind has a parser; every other kind, unknown included, is refused
    // below under its name.
    if (type == CsvParserType::namesTranslation) {
        auto imported = std::make_unique<NameTranslationParser>(models_)->importCsv(csv);
        models_.namesFile = path;
        return imported;
    }
    throw Failure<std::logic_error>(ImportError::Problem::notANamesFile,
                                    fmt::format("No parser for CSV of type '{}' from file '{}'",
                                                velto::engine::core::toString(type), path));
}

}  // namespace velto::brevane::brevaner::parsers
