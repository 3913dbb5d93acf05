#pragma once

#include <string>
#include <string_view>

#include "exporter/data/DataEntry.h"
#include "exporter/data/RecordSources.h"
#include "exporter/models/DataModels.h"

namespace tinyxml2 {
class XMLDocument;
}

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

    // A history given as its text (pasted, or read by the caller), with where each entry came
    // from; `name` stands in the messages where a path would.
    data::History parseHistoryText(std::string_view text, const std::string& name);

private:
    EntryList dispatch(const tinyxml2::XMLDocument& document, const std::string& name,
                       data::RecordSources* sources);

    models::DataModels& models_;
};

}  // namespace velto::brevane::brevaner::parsers
