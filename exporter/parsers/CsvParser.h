#pragma once

#include <string>

#include "exporter/data/DataEntry.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/CsvParserType.h"
#include "exporter/parsers/ICsvParser.h"

namespace velto::brevane::brevaner::parsers {

// Reads a CSV file and hands its text to the parser for the given kind.
class CsvParser {
public:
    explicit CsvParser(models::DataModels& models) : models_(models) {}

    // Throws std::logic_error for an empty, missing or unreadable file and for an unsupported
    // kind.
    NamesImport importCsv(const std::string& path, CsvParserType type);

    // The same for a CSV given as its text; `name` stands in the messages where a path would.
    NamesImport importCsvText(const std::string& csv, const std::string& name, CsvParserType type);

    // The entries alone.
    EntryList parseCsv(const std::string& path, CsvParserType type) {
        return importCsv(path, type).entries;
    }

private:
    models::DataModels& models_;
};

}  // namespace velto::brevane::brevaner::parsers
