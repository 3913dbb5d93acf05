#pragma once

#include <string>

#include "exporter/data/DataEntry.h"
#include "exporter/data/RecordSources.h"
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

    // The same, with where each entry came from: the review of an import and the choice of
    // records by time need it, a plain conversion does not.
    data::History parseHistory(const std::string& path);

private:
    EntryList parse(const std::string& path, data::RecordSources* sources);

    models::DataModels& models_;
};

}  // namespace velto::brevane::brevaner::parsers
