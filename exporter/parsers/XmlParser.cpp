#include "exporter/parsers/XmlParser.h"

#include <fmt/format.h>
#include <tinyxml2.h>

#include <memory>
#include <stdexcept>

#include "engine/FileUtils.h"
#include "exporter/parsers/DkpEntryParser.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/parsers/LootHistoryParser.h"
#include "exporter/parsers/TextRepair.h"
#include "exporter/parsers/XmlParserType.h"

namespace velto::brevane::brevaner::parsers {

namespace {

using Problem = ImportError::Problem;

[[noreturn]] void failMissingRoot(const std::string& path, Problem problem) {
    throw Failure<std::logic_error>(
        problem, fmt::format("Missing first element of XML under path '{}'.", path));
}

std::string malformedMessage(const tinyxml2::XMLDocument& document, const std::string& path) {
    return fmt::format("Malformed XML in file '{}': {} at line {}.", path, document.ErrorName(),
                       document.ErrorLineNum());
}

[[noreturn]] void failMalformed(const tinyxml2::XMLDocument& document, const std::string& path) {
    throw Failure<std::runtime_error>(Problem::notAHistory, malformedMessage(document, path));
}

bool isReadingError(tinyxml2::XMLError result) {
    return result != tinyxml2::XML_SUCCESS && result != tinyxml2::XML_ERROR_FILE_NOT_FOUND &&
           result != tinyxml2::XML_ERROR_EMPTY_DOCUMENT &&
           result != tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED &&
           result != tinyxml2::XML_ERROR_FILE_READ_ERROR;
}

// A file the reader could not take as a whole must not be converted as far as it got: the
// records after the fault would be lost without a word. Faults of the XML itself are left to
// the caller, who may know how to mend them.
void checkFound(const tinyxml2::XMLDocument& document, tinyxml2::XMLError result,
                const std::string& path) {
    if (result == tinyxml2::XML_ERROR_FILE_NOT_FOUND) {
        failMissingRoot(path, Problem::missingFile);
    }
    if (result == tinyxml2::XML_ERROR_EMPTY_DOCUMENT) {
        failMissingRoot(path, Problem::empty);
    }
    if (result == tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED ||
        result == tinyxml2::XML_ERROR_FILE_READ_ERROR) {
        // A directory, say: there is nothing to call malformed.
        throw Failure<std::runtime_error>(
            Problem::unreadable, fmt::format("Could not read XML file '{}': {} at line {}.", path,
                                             document.ErrorName(), document.ErrorLineNum()));
    }
}

bool isHistoryRoot(const std::string& name) {
    return compareXmlParserType(name, XmlParserType::dkpHistory) ||
           compareXmlParserType(name, XmlParserType::lootHistory);
}

// Two histories pasted into one file: the reader takes both, but only the first would be read.
// Exports pasted one after another are named as such, with the lines they begin on.
void checkSingleRootElement(const tinyxml2::XMLDocument& document, const std::string& path) {
    const tinyxml2::XMLElement* first = document.FirstChildElement();
    if (first == nullptr) {
        return;
    }
    const tinyxml2::XMLElement* second = first->NextSiblingElement();
    if (second == nullptr) {
        return;
    }
    ImportError::Place histories;
    bool allHistories = true;
    std::string kind = first->Name();
    for (const auto* root = first; root != nullptr; root = root->NextSiblingElement()) {
        allHistories = allHistories && isHistoryRoot(root->Name());
        if (kind != root->Name()) {
            kind.clear();
        }
        histories.lines.push_back(static_cast<std::uint32_t>(root->GetLineNum()));
    }
    histories.element = kind.empty()                                            ? ""
                        : compareXmlParserType(kind, XmlParserType::dkpHistory) ? "DKP"
                                                                                : "loot";
    throw Failure<std::runtime_error>(
        allHistories ? Problem::severalHistories : Problem::notAHistory,
        fmt::format("Malformed XML in file '{}': second top-level element '{}' at line {}.", path,
                    second->Name(), second->GetLineNum()),
        allHistories ? histories : ImportError::Place{});
}

// The add-on's table of standings, which an officer may export in place of its history.
constexpr char standingsTableRoot[] = "dkptable";

}  // namespace

// Entity processing on, so that references reach the parsers as the characters they stand
// for; white space kept, so that texts keep it.
struct HistoryDocument {
    tinyxml2::XMLDocument document{true, tinyxml2::PRESERVE_WHITESPACE};
};

XmlParser::XmlParser(models::DataModels& models, Reading reading)
    : models_(models), reading_(reading) {}

XmlParser::~XmlParser() = default;

std::unique_ptr<HistoryDocument> XmlParser::kept(std::unique_ptr<HistoryDocument> document) {
    if (reading_.keepDocument) {
        kept_ = std::move(document);
    }
    return document;
}

data::History XmlParser::parseHistory(const std::string& path, const data::Choices& choices) {
    auto loaded = std::make_unique<HistoryDocument>();
    const tinyxml2::XMLError result = loaded->document.LoadFile(path.c_str());
    checkFound(loaded->document, result, path);
    if (isReadingError(result)) {
        return repairAndDispatch(cocos2d::FileUtils::getInstance()->getStringFromFile(path),
                                 loaded->document, path, choices);
    }
    data::History history = dispatch(loaded->document, path, choices);
    kept(std::move(loaded));
    return history;
}

data::History XmlParser::parseHistoryText(std::string_view text, const std::string& name,
                                          const data::Choices& choices) {
    auto loaded = std::make_unique<HistoryDocument>();
    // The reader reads a text as it reads a file: up to its first NUL byte.
    const tinyxml2::XMLError result = loaded->document.Parse(text.data(), text.size());
    checkFound(loaded->document, result, name);
    if (isReadingError(result)) {
        return repairAndDispatch(text, loaded->document, name, choices);
    }
    data::History history = dispatch(loaded->document, name, choices);
    kept(std::move(loaded));
    return history;
}

// The reader refused the text. A history cut short is said to be so. When the refusal is for
// text pasted after the end of the history, or a '<' that the add-on left in a text, and the
// history without that text, with those escaped, reads, the officer may have it read so;
// anything else stays refused with the reader's own message.
data::History XmlParser::repairAndDispatch(std::string_view text,
                                           const tinyxml2::XMLDocument& failed,
                                           const std::string& name, const data::Choices& choices) {
    if (const auto line = historyCutShortAt(text)) {
        throw Failure<std::runtime_error>(Problem::cutShort, malformedMessage(failed, name),
                                          {*line, ""});
    }
    const auto after = textAfterHistory(text);
    const std::string_view history = after ? after->history : text;
    auto mended = std::make_unique<HistoryDocument>();
    RepairedText repaired;
    bool reads =
        after && mended->document.Parse(history.data(), history.size()) == tinyxml2::XML_SUCCESS;
    if (!reads) {
        repaired = repairUnescapedText(history);
        reads = !repaired.lines.empty() &&
                mended->document.Parse(repaired.text.data(), repaired.text.size()) ==
                    tinyxml2::XML_SUCCESS;
    }
    if (!reads) {
        failMalformed(failed, name);
    }
    if (!choices.has(data::Choice::repairText)) {
        // The first fault in the file is the one named.
        throw Failure<std::runtime_error>(
            repaired.lines.empty() ? Problem::textAfterEnd : Problem::unescapedText,
            malformedMessage(failed, name),
            repaired.lines.empty()
                ? ImportError::Place{after->leftOut.line, after->leftOut.text}
                : ImportError::Place{repaired.lines.front().line, repaired.lines.front().element});
    }
    data::History read = dispatch(mended->document, name, choices);
    read.repairedLines = repaired.lines;
    if (after) {
        read.leftOutText = after->leftOut;
    }
    kept(std::move(mended));
    return read;
}

data::History XmlParser::dispatch(const tinyxml2::XMLDocument& document, const std::string& path,
                                  const data::Choices& choices) {
    checkSingleRootElement(document, path);

    // The first node of any kind: a declaration or comment ahead of the root is taken as the
    // root and refused below.
    const tinyxml2::XMLNode* root = document.FirstChild();
    if (root == nullptr) {
        failMissingRoot(path, Problem::empty);
    }
    const std::string rootName = root->Value() != nullptr ? root->Value() : "";
    std::unique_ptr<IXmlParser> parser;
    data::HistoryKind kind = data::HistoryKind::dkp;
    if (compareXmlParserType(rootName, XmlParserType::dkpHistory)) {
        parser = std::make_unique<DkpEntryParser>(models_, choices, reading_);
    } else if (compareXmlParserType(rootName, XmlParserType::lootHistory)) {
        parser = std::make_unique<LootHistoryParser>(models_, choices, reading_);
        kind = data::HistoryKind::loot;
    } else {
        throw Failure<std::logic_error>(
            rootName == standingsTableRoot ? Problem::standingsTable : Problem::notAHistory,
            fmt::format("No parser for XML of type '{}' from file '{}'.", rootName, path));
    }
    try {
        data::History history = parser->parseHistory(root->FirstChild());
        history.nearMatches = models::nearMatches(history.untranslatedNames, models_);
        return history;
    } catch (ImportError& error) {
        error.setHistoryKind(kind);
        throw;
    }
}

}  // namespace velto::brevane::brevaner::parsers
