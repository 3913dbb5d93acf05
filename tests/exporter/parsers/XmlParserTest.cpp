/*
 * Tests the XML entry point: a file or text is read, its root picks the loot or DKP parser, and
 * the joined commands or the exception message are compared. The cases cover the add-on's exports,
 * translation, a byte order mark with CRLF, decoded references, unreadable paths, unknown roots,
 * malformed XML and errors passed through from the history parsers. They also cover the kind a
 * history reports, and that text input reads just as the same file does.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "exporter/data/JoinedTexts.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/XmlParser.h"
#include "exporter/parsers/XmlParserType.h"
#include "support/Errors.h"
#include "support/Names.h"
#include "support/TempFile.h"

using namespace std::string_literals;

namespace {

using namespace velto::brevane::brevaner;
using models::DataModels;
using parsers::XmlParser;
using parsers::XmlParserType;
using quilmere::test::dataFile;
using quilmere::test::readFile;

std::string commandsOf(const std::string& path, DataModels& models) {
    return data::joinCommands(XmlParser(models).parseXml(path));
}

// Uses empty models, so no name is translated.
std::string commandsOf(const std::string& path) {
    DataModels models;
    return commandsOf(path, models);
}

// The message of the exception that parsing the file raises, which must be of type E.
template <typename E>
std::string failureOf(const std::string& path) {
    DataModels models;
    return quilmere::test::errorOf<E>([&] { XmlParser(models).parseXml(path); });
}

TEST(XmlParser, HistoriesOfTheAddOnsShape) {
    EXPECT_EQ(commandsOf(dataFile("dkp_history.xml")), readFile(dataFile("dkp_history.expected")));
    EXPECT_EQ(commandsOf(dataFile("loot_history.xml")),
              readFile(dataFile("loot_history.expected")));
}

TEST(XmlParser, TranslatesWithTheGivenModels) {
    auto models = quilmere::test::modelsWith({{"arven#1204", "Árvën"}, {"bobby#0042", "Bob"}});
    EXPECT_EQ(commandsOf(dataFile("dkp_history.xml"), models),
              readFile(dataFile("dkp_history_translated.expected")));
}

// The byte order mark and each line's CR leave no stray bytes in the command.
TEST(XmlParser, ByteOrderMarkAndCrLfLineEnds) {
    EXPECT_EQ(commandsOf(dataFile("dkp_history_crlf_bom.xml")),
              "!dkp [add] [Árvën,Bob] [3] [-] [DKP Adjust]\n");
}

TEST(XmlParser, RootsWithoutRecordsGiveNoEntries) {
    EXPECT_EQ(commandsOf(dataFile("empty_dkp_history.xml")), "");
    EXPECT_EQ(commandsOf(dataFile("empty_loot_history.xml")), "");
}

// References are decoded, &#233; into the UTF-8 bytes C3 A9. Spaces around the player are kept, '
// 5' reads as 5, and empty zone and boss are accepted.
TEST(XmlParser, ReferencesAreDecodedAndSpacesKept) {
    const quilmere::test::TempFile file(
        "<loothistory><lootentry><player> A&amp;B </player><itemname>&lt;Axe&gt; &#233;</itemname>"
        "<itemnumber> 5</itemnumber><zone/><boss/><timestamp>1</timestamp><cost>-1</cost>"
        "</lootentry></loothistory>",
        ".xml");
    EXPECT_EQ(commandsOf(file.path()), "!dkp [add] [ A&B ] [-1] [5] [<Axe> \xc3\xa9]\n");
}

// A missing file, an empty one and a blank one all give the same logic_error naming the path.
TEST(XmlParser, FilesWithoutContentHaveNoFirstElement) {
    for (const char* name : {"missing.xml", "empty.xml", "blank.xml"}) {
        const std::string path = dataFile(name);
        EXPECT_EQ(failureOf<std::logic_error>(path),
                  "Missing first element of XML under path '" + path + "'.");
    }
}

// What cannot be read at all: a missing file, a path through a file (no file can be there, as
// for a file the user may not read) and a folder.
TEST(XmlParser, PathsThatCannotBeReadSayWhy) {
    const std::string folder = QUILMERE_TEST_DATA_DIR;
    const std::string throughAFile = dataFile("names.csv") + "/history.xml";
    EXPECT_EQ(failureOf<std::logic_error>(throughAFile),
              "Missing first element of XML under path '" + throughAFile + "'.");
    EXPECT_EQ(failureOf<std::runtime_error>(folder),
              "Could not read XML file '" + folder + "': XML_ERROR_FILE_READ_ERROR at line 0.");
    DataModels models;
    EXPECT_EQ(quilmere::test::errorOf<std::logic_error>([&] {
                  parsers::CsvParser(models).parseCsv(throughAFile,
                                                      parsers::CsvParserType::namesTranslation);
              }),
              "CSV is empty.");
}

// Whatever comes first is taken as the root: 'DKPHistory' (differing from 'dkphistory' only in
// case), a declaration's text, or a comment's text. Each is refused by name.
TEST(XmlParser, OtherRootsHaveNoParser) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wrong_root.xml", "DKPHistory"},
        {"declaration_first.xml", "xml version=\"1.0\" encoding=\"UTF-8\""},
        {"comment_first.xml", " exported "},
    };
    for (const auto& [name, root] : cases) {
        const std::string path = dataFile(name);
        EXPECT_EQ(failureOf<std::logic_error>(path),
                  "No parser for XML of type '" + root + "' from file '" + path + "'.");
    }
}

// A reader error must not pass as success with whatever was read before it.
TEST(XmlParser, MalformedFilesNameTheReadersErrorAndLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"broken_truncated.xml", "XML_ERROR_PARSING at line 1."},
        {"broken_raw_less_than.xml", "XML_ERROR_PARSING at line 5."},
        {"broken_two_roots.xml", "second top-level element 'loothistory' at line 8."},
    };
    for (const auto& [name, what] : cases) {
        const std::string path = dataFile(name);
        EXPECT_EQ(failureOf<std::runtime_error>(path),
                  "Malformed XML in file '" + path + "': " + what);
    }
}

// DKP parser messages reach the caller unchanged in type and text, with the file's line numbers.
TEST(XmlParser, ErrorsOfTheHistoryParsersPassThrough) {
    EXPECT_EQ(failureOf<std::out_of_range>(dataFile("dkp_value_out_of_range.xml")),
              "DKP value '40000' in 'dkp' on line 2 is out of range.");
    EXPECT_EQ(failureOf<std::runtime_error>(dataFile("dkp_missing_dkp.xml")),
              "Missing element 'dkp' in 'historyentry' on line 7.");
}

// A history says which kind it is, as its root element names it: a face needs nothing else
// to word its outcome.
TEST(XmlParserType, AHistorySaysItsKind) {
    // The kind follows the root alone, whatever the byte order mark, CRLF, whitespace or
    // self-closing form, and the file and text forms must agree.
    const std::vector<std::pair<std::string, data::HistoryKind>> cases = {
        {"<loothistory>\n</loothistory>", data::HistoryKind::loot},
        {"\xEF\xBB\xBF\r\n  <dkphistory/>", data::HistoryKind::dkp},
        {" \t\n<loothistory\n/>", data::HistoryKind::loot},
        {"<dkphistory\t/>", data::HistoryKind::dkp},
    };
    models::DataModels models;
    for (const auto& [content, kind] : cases) {
        const quilmere::test::TempFile file(content, ".xml");
        EXPECT_EQ(parsers::XmlParser(models).parseHistory(file.path()).kind, kind) << content;
        EXPECT_EQ(parsers::XmlParser(models).parseHistoryText(content, "t").kind, kind) << content;
    }
    EXPECT_EQ(parsers::XmlParser(models).parseHistory(dataFile("loot_history.xml")).kind,
              data::HistoryKind::loot);
    EXPECT_EQ(parsers::XmlParser(models).parseHistory(dataFile("dkp_history_crlf_bom.xml")).kind,
              data::HistoryKind::dkp);
}

}  // namespace

namespace {

// A history given as text is read as its file is: the same lines, or the same message with the
// name where the path stood.
TEST(XmlParser, AHistoryAsTextReadsAsItsFile) {
    std::size_t converted = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QUILMERE_TEST_DATA_DIR)) {
        if (entry.path().extension() != ".xml") {
            continue;
        }
        const std::string path = entry.path().string();
        const std::string name = entry.path().filename().string();
        DataModels models;
        std::string fromFile;
        std::string fromText;
        try {
            fromFile = data::joinCommands(XmlParser(models).parseXml(path));
            ++converted;
        } catch (const std::exception& error) {
            fromFile = std::string("error: ") + error.what();
            // Text input names its source by the given name, so the first place the path appears
            // in the file's message is replaced by that name.
            const auto at = fromFile.find(path);
            if (at != std::string::npos) {
                fromFile.replace(at, path.size(), name);
            }
        }
        try {
            fromText = data::joinCommands(
                XmlParser(models).parseHistoryText(readFile(path), name).entries);
        } catch (const std::exception& error) {
            fromText = std::string("error: ") + error.what();
        }
        EXPECT_EQ(fromText, fromFile) << name;
    }
    // At least five files must convert, so matching failures alone cannot pass.
    EXPECT_GE(converted, 5u);

    // Up to the first NUL byte, as the reader reads a file.
    DataModels models;
    // The s suffix keeps the embedded NUL in the string, and what follows it is ignored.
    const std::string text = "<dkphistory/>\0<junk"s;
    EXPECT_EQ(XmlParser(models).parseHistoryText(text, "t").entries.size(), 0u);
    // Empty text fails like an empty file, naming the given source.
    EXPECT_EQ(quilmere::test::errorOf<std::logic_error>(
                  [&] { XmlParser(models).parseHistoryText("", "the clipboard"); }),
              "Missing first element of XML under path 'the clipboard'.");
}

}  // namespace
