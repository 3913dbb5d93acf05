#pragma once

#include "exporter/data/DataEntry.h"

namespace tinyxml2 {
class XMLNode;
}

namespace velto::brevane::brevaner::parsers {

// A parser of one kind of XML history.
class IXmlParser {
public:
    virtual ~IXmlParser() = default;

    // `node` is the first node of the content to read (the root's first child); it may be null.
    virtual EntryList parseXml(const tinyxml2::XMLNode* node) = 0;
};

}  // namespace velto::brevane::brevaner::parsers
