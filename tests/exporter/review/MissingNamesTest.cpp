/*
 * Tests how the review completes a names file, judges a typed Discord name and reports a names
 * file it cannot write. namesFileWith works on the file's text and returns the new text.
 * appendToNamesFile does the same for a path and creates the file when it is missing.
 * discordNameProblem returns an empty string for a name it accepts, or else one sentence saying
 * why it refuses it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exporter/parsers/ImportError.h"
#include "exporter/review/MissingNames.h"
#include "exporter/review/Sentences.h"
#include "support/TempFile.h"

namespace {

using namespace velto::brevane::brevaner;
using quilmere::test::readFile;
using quilmere::test::TempFile;

// What the officer typed, appended to the names file as it was: its bytes kept, its line
// ending, a line break first where its last line had none.
TEST(NamesFileCompleted, LinesAppendedInTheFilesOwnLineEnding) {
    // The first name holds non-ASCII bytes, and the expected texts show them written unchanged.
    const std::vector<review::NamesLine> lines{{"celia#7", "Cëlia"}, {"dee#1", "Dee"}};
    const struct {
        std::string before;
        std::string after;
    } cases[] = {
        {"a,A\n", "a,A\ncelia#7,Cëlia\ndee#1,Dee\n"},
        {"\xEF\xBB\xBF"
         "a,A\r\nb,B",
         "\xEF\xBB\xBF"
         "a,A\r\nb,B\r\ncelia#7,Cëlia\r\ndee#1,Dee\r\n"},
        {"a,A\r\r", "a,A\r\rcelia#7,Cëlia\rdee#1,Dee\r"},
        {"a;A", "a;A\ncelia#7,Cëlia\ndee#1,Dee\n"},
        {"", "celia#7,Cëlia\ndee#1,Dee\n"},
    };
    // The last line's ending sets the new lines' ending: "a,A\r\nb,B" gets "\r\n" before and after
    // each line, "a,A\r\r" gets "\r", and text with no ending ("a;A", "") gets "\n". Empty text
    // needs no break first. Appending no lines returns the text as it was.
    for (const auto& c : cases) {
        EXPECT_EQ(review::namesFileWith(c.before, lines), c.after) << c.before;
        EXPECT_EQ(review::namesFileWith(c.before, {}), c.before);
    }

    // Same bytes as the second text case, so a file on disk must come out as namesFileWith gives.
    const TempFile file("a,A\r\nb,B", ".csv");
    review::appendToNamesFile(file.path(), lines);
    EXPECT_EQ(readFile(file.path()), "a,A\r\nb,B\r\ncelia#7,Cëlia\r\ndee#1,Dee\r\n");
    // A names file not there yet is made.
    const std::string made = file.path() + ".made.csv";
    review::appendToNamesFile(made, {{"x#1", "X"}});
    // A new file has no ending to copy, so "\n" is used.
    EXPECT_EQ(readFile(made), "x#1,X\n");
    // TempFile does not own this extra path, so it is removed here.
    std::remove(made.c_str());
}

TEST(NamesFileCompleted, ANameThatWouldNotReadBackIsRefused) {
    const struct {
        std::string name;
        std::string problem;
    } cases[] = {
        {"bobby#0042", ""},
        {"", ""},
        {"Ünter Ørn", ""},
        {"a,b", "A Discord name cannot hold a comma."},
        {"\"bob\"", "A Discord name cannot hold a quote."},
        {"a\tb", "A Discord name cannot hold a tab."},
        {"a\nb", "A Discord name cannot hold a line break."},
        {"a\rb", "A Discord name cannot hold a line break."},
        {std::string("a\0b", 3), "A Discord name cannot hold a NUL byte."},
        {" bob", "A Discord name cannot begin or end with a blank."},
        {"bob ", "A Discord name cannot begin or end with a blank."},
    };
    for (const auto& c : cases) {
        // The empty name and non-ASCII names pass. "\n" and "\r" give one sentence. The NUL case
        // is built with an explicit length, because a string made from the literal would end at
        // the NUL.
        EXPECT_EQ(review::discordNameProblem(c.name), c.problem) << c.name;
    }
}

TEST(NamesFileCompleted, AFileThatCannotBeWrittenStaysAsItWas) {
    // The parent folder is missing, so opening the file fails.
    const std::string gone = "/nonexistent-quilmere-folder/names.csv";
    try {
        review::appendToNamesFile(gone, {{"x#1", "X"}});
        ADD_FAILURE() << "written into a folder that is not there";
    } catch (const parsers::ImportError& error) {
        EXPECT_EQ(error.problem(), parsers::ImportError::Problem::unwritable);
        // The sentence joins the name it is given with the system's error text.
        EXPECT_EQ(review::failureSentence(error, "names.csv", review::FileKind::names),
                  "names.csv cannot be written: No such file or directory.");
    }
}

}  // namespace
