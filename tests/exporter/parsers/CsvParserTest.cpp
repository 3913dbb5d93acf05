/*
 * Tests the import of names-translation CSVs. NameTranslationParser reads CSV text into
 * Discord/in-game pairs and installs them in the DataModels it was given, while CsvParser reads a
 * file by its path and dispatches on CsvParserType. pairsOf turns the returned entries back into
 * plain pairs so each case compares as data. Several tests seed the models with a translation for
 * Alice first and check after a refused or empty import that translateName still maps through it,
 * so a failed import leaves the translation in use untouched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "exporter/data/NameTranslationEntry.h"
#include "exporter/parsers/CsvParser.h"
#include "exporter/parsers/CsvParserType.h"
#include "exporter/parsers/ImportError.h"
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

// Each entry is cast as a reference, so an entry of any other type would throw std::bad_cast
// rather than be skipped; the entries' order is kept, so the comparisons check order too.
Pairs pairsOf(const EntryList& entries) {
    Pairs pairs;
    for (const auto& entry : entries) {
        const auto& names = dynamic_cast<const data::NameTranslationEntry&>(*entry);
        pairs.emplace_back(names.discordName(), names.inGameName());
    }
    return pairs;
}

// A fresh DataModels per call keeps one case's translation from reaching the next; only the
// returned entries are compared, and the installed model is thrown away.
Pairs parseText(const std::string& csv) {
    DataModels models;
    return pairsOf(NameTranslationParser(models).parseCsv(csv));
}

// The first field is the Discord name and the last the in-game name, so "A,B,C" gives A→C, and a
// line with no comma uses its one field for both. Fields are not trimmed and quotes are not
// special: "\"A,B\",C" splits at the comma inside the quotes. A header line stays a pair, \r\n, \n
// and \r each end a line, blank lines between are skipped, and duplicate lines both stay.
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
    // All four texts must give these two pairs, whatever breaks lead or trail them and in
    // whichever style.
    const Pairs expected = {{"A", "B"}, {"C", "D"}};
    for (const char* csv : {"A,B\nC,D\n", "A,B\r\nC,D\r\n", "\nA,B\nC,D", "\r\n\r\nA,B\nC,D\n\n"}) {
        EXPECT_EQ(parseText(csv), expected) << csv;
    }
}

TEST(NameTranslationParser, InstallsTheTranslationItReturns) {
    DataModels models;
    // parseCsv both returns the entries and installs them in the models.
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
    // The second import replaces rather than merges: Bob, only in the first file, falls back to
    // his own name below.
    NameTranslationParser(models).parseCsv("alice#9,Alice\n");
    EXPECT_EQ(translateName("Alice", models), "alice#9");
    EXPECT_EQ(translateName("Bob", models), "Bob");
}

// A file of nothing but line breaks holds no names: replacing the translation in use with an
// empty one would lose it without a word.
TEST(NameTranslationParser, OnlyLineBreaksIsAnEmptyCsvAndKeepsTheTranslation) {
    // The seeded Alice must still translate after every refused text.
    auto models = quilmere::test::modelsWith({{"alice#1", "Alice"}});
    for (const char* csv : {"\n", "\r\n\r\n", "\n\n\n"}) {
        EXPECT_EQ(errorOf<std::logic_error>([&] { NameTranslationParser(models).parseCsv(csv); }),
                  "CSV is empty.");
    }
    EXPECT_EQ(translateName("Alice", models), "alice#1");
}

// What a names file holds that is none of its names: a byte-order mark, a line without a
// Discord name (a player whose member is not known yet), and the line ending it keeps.
TEST(NameTranslationParser, AMarkAndBlankDiscordNamesAreNoNames) {
    DataModels models;
    // importCsv returns a summary: names counts the lines that have a Discord name (arven and dee,
    // so 2), and linesWithoutDiscordName holds their 1-based line numbers, 2 for ",Bob" and 3 for
    // " \t,Cëlia", whose name is blank only after whitespace.
    const auto imported = NameTranslationParser(models).importCsv(
        "\xEF\xBB\xBF"
        "arven#1204,Árvën\r\n,Bob\r\n \t,Cëlia\r\ndee#7,Dee\r\n");
    EXPECT_EQ(translateName("Árvën", models), "arven#1204");
    // Names listed without a Discord name are not translated; they are also recorded on the models
    // in file order.
    EXPECT_EQ(translateName("Bob", models), "Bob");
    EXPECT_EQ(translateName("Cëlia", models), "Cëlia");
    EXPECT_EQ(imported.names, 2u);
    EXPECT_EQ(imported.linesWithoutDiscordName, (std::vector<std::uint32_t>{2, 3}));
    EXPECT_EQ(models.listedWithoutDiscordName, (std::vector<std::string>{"Bob", "Cëlia"}));
    EXPECT_EQ(imported.lineEnding, "\r\n");
    // The ending reported is the file's own, "\r" for lone carriage returns, and "\n" when the
    // file has no line break at all.
    for (const auto& [csv, ending] : std::vector<std::pair<std::string, std::string>>{
             {"a,A\nb,B", "\n"}, {"a,A\rb,B\r", "\r"}, {"a,A", "\n"}}) {
        EXPECT_EQ(NameTranslationParser(models).importCsv(csv).lineEnding, ending) << csv;
    }
}

// A picture, a history chosen by mistake, a spreadsheet's German CSV: refused, and the
// translation in use stays.
TEST(NameTranslationParser, WhatIsPlainlyNoNamesTranslationIsRefused) {
    using Problem = parsers::ImportError::Problem;
    auto models = quilmere::test::modelsWith({{"alice#1", "Alice"}});
    // A NUL byte makes the text no names file even though "a,\0b" has a comma; the semicolon case
    // has no comma on any line.
    const std::vector<std::pair<std::string, Problem>> cases = {
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR,", 17), Problem::notNames},
        {std::string("a,\0b", 4), Problem::notNames},
        {"<dkphistory>\n<playerstring>A,B</playerstring>", Problem::notNames},
        {"\xEF\xBB\xBF  \n<?xml version=\"1.0\"?>", Problem::notNames},
        {"arven#1204;Árvën\nbobby#0042;Bob\n", Problem::semicolons},
    };
    for (const auto& [csv, problem] : cases) {
        try {
            NameTranslationParser(models).importCsv(csv);
            // Reached only when a case was read instead of refused.
            ADD_FAILURE() << "read: " << csv;
        } catch (const parsers::ImportError& error) {
            EXPECT_EQ(error.problem(), problem) << csv;
        }
    }
    // Checked after every case, so none of the refusals replaced the seeded translation.
    EXPECT_EQ(translateName("Alice", models), "alice#1");
    // A comma anywhere makes it a names file, a ';' in a name included.
    EXPECT_EQ(parseText("a;b,A;B"), (Pairs{{"a;b", "A;B"}}));
}

TEST(CsvParser, ReadsTheFileByItsPath) {
    for (const char* name : {"names.csv", "names_crlf.csv"}) {
        DataModels models;
        const auto entries =
            CsvParser(models).parseCsv(dataFile(name), CsvParserType::namesTranslation);
        // Both fixtures give the same pairs, so CRLF and LF files read alike, and the translation
        // is installed as with NameTranslationParser.
        EXPECT_EQ(pairsOf(entries), (Pairs{{"arven#1204", "Árvën"}, {"bobby#0042", "Bob"}}))
            << name;
        EXPECT_EQ(translateName("Árvën", models), "arven#1204");
    }
}

// An empty file, a missing one and a directory all give "CSV is empty." even for the unknown type,
// so emptiness is found before the type is looked at, and the seeded translation survives each.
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

// With a readable file the unknown type fails naming both the type and the path, and nothing is
// installed.
TEST(CsvParser, UnknownTypeNamesTheFileAndKeepsTheTranslation) {
    auto models = quilmere::test::modelsWith({{"alice#1", "Alice"}});
    const std::string path = dataFile("names.csv");
    EXPECT_EQ(errorOf<std::logic_error>(
                  [&] { CsvParser(models).parseCsv(path, CsvParserType::unknown); }),
              "No parser for CSV of type 'unknown' from file '" + path + "'");
    EXPECT_EQ(translateName("Alice", models), "alice#1");
}

}  // namespace
