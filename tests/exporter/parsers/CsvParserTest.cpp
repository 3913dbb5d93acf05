#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "exporter/data/NameTranslationEntry.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/CsvParserType.h"
#include "exporter/parsers/NameTranslationParser.h"
#include "support/Errors.h"
#include "support/Names.h"
#include "support/TempFile.h"

namespace {

using namespace velto::brevane::brevaner;
using models::DataModels;
using models::translateName;
using parsers::CsvParser;
using parsers::CsvParserType;
using parsers::NameTranslationParser;
using quilmere::test::dataFile;
using quilmere::test::errorOf;
using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs pairsOf(const EntryList& entries) {
    Pairs pairs;
    for (const auto& entry : entries) {
        const auto& names = dynamic_cast<const data::NameTranslationEntry&>(*entry);
        pairs.emplace_back(names.discordName(), names.inGameName());
    }
    return pairs;
}

Pairs parseText(const std::string& csv) {
    DataModels models;
    return pairsOf(NameTranslationParser(models).parseCsv(csv));
}

TEST(NameTranslationParser, LinesAndFields) {
    const std::vector<std::pair<std::string, Pairs>> cases = {
        {"A,B", {{"A", "B"}}},
        {"A,B,C", {{"A", "C"}}},
        {"Alone", {{"Alone", "Alone"}}},
        {"A,", {{"A", ""}}},
        {",B", {{"", "B"}}},
        {",", {{"", ""}}},
        {" A , B ", {{" A ", " B "}}},
        {"\"A,B\",C", {{"\"A", "C"}}},
        {"Discord,In-game", {{"Discord", "In-game"}}},
        {"A,B\r\nC,D", {{"A", "B"}, {"C", "D"}}},
        {"A,B\nC,D", {{"A", "B"}, {"C", "D"}}},
        {"A,B\rC,D", {{"A", "B"}, {"C", "D"}}},
        {"A,B\n\n\r\n\nC,D", {{"A", "B"}, {"C", "D"}}},
        {"A,B\nA,B", {{"A", "B"}, {"A", "B"}}},
        {"x", {{"x", "x"}}},
    };
    for (const auto& [csv, pairs] : cases) {
        EXPECT_EQ(parseText(csv), pairs) << csv;
    }
}

// Nearly every real file ends with a line break; the empty line after it is no record.
TEST(NameTranslationParser, LineBreaksAtEitherEndAreSkipped) {
    const Pairs expected = {{"A", "B"}, {"C", "D"}};
    for (const char* csv : {"A,B\nC,D\n", "A,B\r\nC,D\r\n", "\nA,B\nC,D", "\r\n\r\nA,B\nC,D\n\n"}) {
        EXPECT_EQ(parseText(csv), expected) << csv;
    }
}

TEST(NameTranslationParser, InstallsTheTranslationItReturns) {
    DataModels models;
    auto entries = NameTranslationParser(models).parseCsv("alice#1,Alice\nbob#2,Bob\n");
    entries.clear();  // The model keeps copies of its own.
    ASSERT_TRUE(models.nameTranslations);
    EXPECT_EQ(models.nameTranslations->entries().size(), 2u);
    EXPECT_EQ(translateName("Alice", models), "alice#1");
    EXPECT_EQ(translateName("Bob", models), "bob#2");
}

TEST(NameTranslationParser, ASecondImportReplacesTheFirstWhole) {
    DataModels models;
    NameTranslationParser(models).parseCsv("alice#1,Alice\nbob#2,Bob\n");
    NameTranslationParser(models).parseCsv("alice#9,Alice\n");
    EXPECT_EQ(translateName("Alice", models), "alice#9");
    EXPECT_EQ(translateName("Bob", models), "Bob");
}

// A file of nothing but line breaks holds no names: replacing the translation in use with an
// empty one would lose it without a word.
TEST(NameTranslationParser, OnlyLineBreaksIsAnEmptyCsvAndKeepsTheTranslation) {
    auto models = quilmere::test::modelsWith({{"alice#1", "Alice"}});
    for (const char* csv : {"\n", "\r\n\r\n", "\n\n\n"}) {
        EXPECT_EQ(errorOf<std::logic_error>([&] { NameTranslationParser(models).parseCsv(csv); }),
                  "CSV is empty.");
    }
    EXPECT_EQ(translateName("Alice", models), "alice#1");
}

TEST(CsvParser, ReadsTheFileByItsPath) {
    for (const char* name : {"names.csv", "names_crlf.csv"}) {
        DataModels models;
        const auto entries =
            CsvParser(models).parseCsv(dataFile(name), CsvParserType::namesTranslation);
        EXPECT_EQ(pairsOf(entries), (Pairs{{"arven#1204", "Árvën"}, {"bobby#0042", "Bob"}}))
            << name;
        EXPECT_EQ(translateName("Árvën", models), "arven#1204");
    }
}

TEST(CsvParser, EmptyOrUnreadableFilesAreEmptyWhateverTheType) {
    for (const auto type : {CsvParserType::namesTranslation, CsvParserType::unknown}) {
        for (const char* name : {"names_empty.csv", "missing.csv", "."}) {
            auto models = quilmere::test::modelsWith({{"alice#1", "Alice"}});
            EXPECT_EQ(errorOf<std::logic_error>(
                          [&] { CsvParser(models).parseCsv(dataFile(name), type); }),
                      "CSV is empty.")
                << name;
            EXPECT_EQ(translateName("Alice", models), "alice#1");
        }
    }
}

TEST(CsvParser, UnknownTypeNamesTheFileAndKeepsTheTranslation) {
    auto models = quilmere::test::modelsWith({{"alice#1", "Alice"}});
    const std::string path = dataFile("names.csv");
    EXPECT_EQ(errorOf<std::logic_error>(
                  [&] { CsvParser(models).parseCsv(path, CsvParserType::unknown); }),
              "No parser for CSV of type 'unknown' from file '" + path + "'");
    EXPECT_EQ(translateName("Alice", models), "alice#1");
}

}  // namespace
