#pragma once

#include <string>

#include "exporter/data/DataEntry.h"
#include "exporter/models/DataModels.h"

namespace velto::brevane::brevaner::parsers {

// Loads an XML history and hands it to the parser its root element names.
class XmlParser {
public:
    explicit XmlParser(models::DataModels& models) : models_(models) {}

    // Throws std::logic_error for a file without content or of an unknown kind,
    // std::runtime_error for a file the XML reader rejects, and lets the history parser's
    // errors through.
    EntryList parseXml(const std::string& path);

private:
    models::DataModels& models_;
};

}  // namespace velto::brevane::brevaner::parsers
