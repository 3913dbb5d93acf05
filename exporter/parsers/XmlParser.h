#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "exporter/data/Choices.h"
#include "exporter/data/DataEntry.h"
#include "exporter/data/History.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/Reading.h"

namespace tinyxml2 {
class XMLDocument;
}

namespace velto::brevane::brevaner::parsers {

struct HistoryDocument;

// Loads an XML history and hands it to the parser its root element names.
class XmlParser {
public:
    explicit XmlParser(models::DataModels& models, Reading reading = {});
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;
    ~XmlParser();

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

    // A document loaded, kept as the reading says.
    std::unique_ptr<HistoryDocument> kept(std::unique_ptr<HistoryDocument> document);

    models::DataModels& models_;
    Reading reading_;
    std::unique_ptr<HistoryDocument> kept_;
};

}  // namespace velto::brevane::brevaner::parsers
