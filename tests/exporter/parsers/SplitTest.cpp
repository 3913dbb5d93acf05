/*
 * Tests split over strings and over iterator ranges, checking both the tokens appended and the
 * count returned in plain and merge_delimiters modes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exporter/parsers/Split.h"

namespace {

using namespace velto::brevane::brevaner::parsers;
using Tokens = std::vector<std::string>;

struct SplitCase {
    std::string text;
    Tokens plain;
    Tokens merged;
};

// Plain mode keeps an empty token for each empty gap and at each end. Merging collapses a run into
// one delimiter but still keeps one empty token per end, so ',,,' gives two.
TEST(Split, CommaTableInBothModes) {
    const std::vector<SplitCase> cases = {
        {"", {}, {}},
        {"a", {"a"}, {"a"}},
        {"a,b", {"a", "b"}, {"a", "b"}},
        {"a,,b", {"a", "", "b"}, {"a", "b"}},
        {",a", {"", "a"}, {"", "a"}},
        {",,a", {"", "", "a"}, {"", "a"}},
        {"a,", {"a", ""}, {"a", ""}},
        {"a,,", {"a", "", ""}, {"a", ""}},
        {",", {"", ""}, {"", ""}},
        {",,,", {"", "", "", ""}, {"", ""}},
        {" a , b ", {" a ", " b "}, {" a ", " b "}},
    };
    for (const auto& c : cases) {
        Tokens plain;
        EXPECT_EQ(split(",", c.text, plain, split_mode::plain), c.plain.size()) << c.text;
        EXPECT_EQ(plain, c.plain) << "plain: '" << c.text << "'";
        Tokens merged;
        EXPECT_EQ(split(",", c.text, merged, split_mode::merge_delimiters), c.merged.size());
        EXPECT_EQ(merged, c.merged) << "merged: '" << c.text << "'";
    }
}

// Each character of "\r\n" is a delimiter of its own, so a CRLF is one run when merged.
TEST(Split, LineBreaksAsSeveralDelimiters) {
    const std::vector<std::pair<std::string, Tokens>> cases = {
        {"x\r\ny\r\n", {"x", "y", ""}},
        {"x\n\ny", {"x", "y"}},
        {"\r\nx", {"", "x"}},
        {"x\ry\nz", {"x", "y", "z"}},
    };
    for (const auto& [text, expected] : cases) {
        Tokens tokens;
        split("\r\n", text, tokens, split_mode::merge_delimiters);
        EXPECT_EQ(tokens, expected);
    }
}

// The returned count excludes tokens already present.
TEST(Split, AppendsAfterExistingTokensAndCountsOnlyTheNewOnes) {
    Tokens tokens = {"kept"};
    EXPECT_EQ(split(",", "a,b", tokens, split_mode::plain), 2u);
    EXPECT_EQ(tokens, (Tokens{"kept", "a", "b"}));
}

// The text is two literals so that 'c' is not read into the \xff hex escape. Byte 0xff then splits
// only when the predicate includes it.
TEST(Split, PredicatesOverRanges) {
    const std::string text =
        "a;b\xff"
        "c";
    Tokens tokens;
    const multiple_char_delimiter_predicate highByte(std::string(1, '\xff') + ";");
    EXPECT_EQ(split(highByte, text.begin(), text.end(), tokens, split_mode::plain), 3u);
    EXPECT_EQ(tokens, (Tokens{"a", "b", "c"}));
    tokens.clear();
    split(single_delimiter_predicate(';'), text.begin(), text.end(), tokens, split_mode::plain);
    EXPECT_EQ(tokens, (Tokens{"a",
                              "b\xff"
                              "c"}));
}

}  // namespace
