#pragma once

#include <string>

#include "exporter/data/DataEntry.h"

namespace velto::brevane::brevaner::parsers {

// A parser of one kind of CSV text.
class ICsvParser {
public:
    virtual ~ICsvParser() = default;
    virtual EntryList parseCsv(const std::string& csv) = 0;
};

}  // namespace velto::brevane::brevaner::parsers
