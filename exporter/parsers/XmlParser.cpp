#include "exporter/parsers/XmlParser.h"

#include <fmt/format.h>
#include <tinyxml2.h>

#include <memory>
#include <stdexcept>

#include "exporter/parsers/DkpEntryParser.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/parsers/LootHistoryParser.h"
#include "exporter/parsers/XmlParserType.h"

namespace velto::brevane::brevaner::parsers {

namespace {

[[noreturn]] void failMissingRoot(const std::string& path) {
    throw Failure<std::logic_error>(
        ImportError::Scope::file,
        fmt::format("Missing first element of XML under path '{}'.", path));
}

// A file the reader stopped in must not be converted as far as it got: the records after the
// fault would be lost without a word.
void checkLoaded(const tinyxml2::XMLDocument& document, tinyxml2::XMLError result,
                 const std::string& path) {
    if (result == tinyxml2::XML_ERROR_FILE_NOT_FOUND ||
        result == tinyxml2::XML_ERROR_EMPTY_DOCUMENT) {
        failMissingRoot(path);
    }
    if (result == tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED ||
        result == tinyxml2::XML_ERROR_FILE_READ_ERROR) {
        // A directory, say: there is nothing to call malformed.
        throw Failure<std::runtime_error>(
            ImportError::Scope::file,
            fmt::format("Could not read XML file '{}': {} at line {}.", path, document.ErrorName(),
                        document.ErrorLineNum()));
    }
    if (result != tinyxml2::XML_SUCCESS) {
        throw Failure<std::runtime_error>(
            ImportError::Scope::file,
            fmt::format("Malformed XML in file '{}': {} at line {}.", path, document.ErrorName(),
                        document.ErrorLineNum()));
    }
}

// Two histories pasted into one file: the reader takes both, but only the first would be read.
void checkSingleRootElement(const tinyxml2::XMLDocument& document, const std::string& path) {
    const tinyxml2::XMLElement* first = document.FirstChildElement();
    if (first == nullptr) {
        return;
    }
    if (const tinyxml2::XMLElement* second = first->NextSiblingElement()) {
        throw Failure<std::runtime_error>(
            ImportError::Scope::file,
            fmt::format("Malformed XML in file '{}': second top-level element '{}' at line {}.",
                        path, second->Name(), second->GetLineNum()));
    }
}

}  // namespace

// Entity processing on, so that references reach the parsers as the characters they stand
// for; white space kept, so that texts keep it.
struct HistoryDocument {
    tinyxml2::XMLDocument document{true, tinyxml2::PRESERVE_WHITESPACE};
};

EntryList XmlParser::parseXml(const std::string& path) {
    HistoryDocument loaded;
    checkLoaded(loaded.document, loaded.document.LoadFile(path.c_str()), path);
    return dispatch(loaded.document, path, nullptr);
}

data::History XmlParser::parseHistory(const std::string& path) {
    HistoryDocument loaded;
    checkLoaded(loaded.document, loaded.document.LoadFile(path.c_str()), path);
    data::History history;
    history.entries = dispatch(loaded.document, path, &history.sources);
    return history;
}

data::History XmlParser::parseHistoryText(std::string_view text, const std::string& name) {
    HistoryDocument loaded;
    // The reader reads a text as it reads a file: up to its first NUL byte.
    checkLoaded(loaded.document, loaded.document.Parse(text.data(), text.size()), name);
    data::History history;
    history.entries = dispatch(loaded.document, name, &history.sources);
    return history;
}

EntryList XmlParser::dispatch(const tinyxml2::XMLDocument& document, const std::string& path,
                              data::RecordSources* sources) {
    checkSingleRootElement(document, path);

    // The first node of any kind: a declaration or comment ahead of the root is taken as the
    // root and refused below.
    const tinyxml2::XMLNode* root = document.FirstChild();
    if (root == nullptr) {
        failMissingRoot(path);
    }
    const std::string rootName = root->Value() != nullptr ? root->Value() : "";
    std::unique_ptr<IXmlParser> parser;
    if (compareXmlParserType(rootName, XmlParserType::dkpHistory)) {
        parser = std::make_unique<DkpEntryParser>(models_, sources);
    } else if (compareXmlParserType(rootName, XmlParserType::lootHistory)) {
        parser = std::make_unique<LootHistoryParser>(models_, sources);
    } else {
        throw Failure<std::logic_error>(
            ImportError::Scope::file,
            fmt::format("No parser for XML of type '{}' from file '{}'.", rootName, path));
    }
    return parser->parseXml(root->FirstChild());
}

}  // namespace velto::brevane::brevaner::parsers
