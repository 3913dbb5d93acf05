#pragma once

#include <string>
#include <string_view>

#include "exporter/data/Choices.h"
#include "exporter/data/DataEntry.h"
#include "exporter/data/History.h"
#include "exporter/models/DataModels.h"

namespace tinyxml2 {
class XMLDocument;
}

namespace velto::brevane::brevaner::parsers {

// Loads an XML history and hands it to the parser its root element names.
class XmlParser {
public:
    explicit XmlParser(models::DataModels& models) : models_(models) {}

    // The history's entries, with where each came from. Throws std::logic_error for a file
    // without content or of an unknown kind, std::runtime_error for a file the XML reader
    // rejects, and lets the history parser's errors through.
    data::History parseHistory(const std::string& path, const data::Choices& choices = {});

    // The same for a history given as its text (pasted, or read by the caller); `name` stands
    // in the messages where a path would.
    data::History parseHistoryText(std::string_view text, const std::string& name,
                                   const data::Choices& choices = {});

    // The entries alone.
    EntryList parseXml(const std::string& path) { return parseHistory(path).entries; }

private:
    data::History dispatch(const tinyxml2::XMLDocument& document, const std::string& name,
                           const data::Choices& choices);
    data::History repairAndDispatch(std::string_view text, const tinyxml2::XMLDocument& failed,
                                    const std::string& name, const data::Choices& choices);

    models::DataModels& models_;
};

}  // namespace velto::brevane::brevaner::parsers
