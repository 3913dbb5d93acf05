#pragma once

#include "exporter/data/DataEntry.h"
#include "exporter/data/History.h"

namespace tinyxml2 {
class XMLNode;
}

namespace velto::brevane::brevaner::parsers {

// A parser of one kind of XML history.
class IXmlParser {
public:
    virtual ~IXmlParser() = default;

    // `node` is the first node of the content to read (the root's first child); it may be null.
    virtual data::History parseHistory(const tinyxml2::XMLNode* node) = 0;

    // The entries alone.
    EntryList parseXml(const tinyxml2::XMLNode* node) { return parseHistory(node).entries; }
};

}  // namespace velto::brevane::brevaner::parsers
