#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exporter/data/MessageParts.h"

namespace {

using namespace velto::brevane::brevaner::data;

// The parts' texts, with a "!" after a part flagged too long.
std::vector<std::string> partsOf(const std::string& text, std::size_t limit) {
    std::vector<std::string> texts;
    std::string joined;
    std::size_t line = 0;
    for (const auto& part : splitIntoMessages(text, limit)) {
        const std::string piece = text.substr(part.offset, part.size);
        EXPECT_EQ(part.length, utf16Length(piece));
        // Its lines by number, a last line without its feed included.
        const auto feeds = static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '\n'));
        EXPECT_EQ(part.firstLine, line);
        EXPECT_EQ(part.lines, feeds + (piece.back() == '\n' ? 0 : 1));
        line += part.lines;
        joined += piece;
        texts.push_back(part.tooLong ? piece + "!" : piece);
    }
    EXPECT_EQ(joined, text);
    return texts;
}

TEST(MessageParts, Utf16LengthCountsAsABrowserDoesOrMore) {
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"", 0},
        {"abc\n", 4},
        {"\xC3\xA9", 1},          // é: two bytes, one unit
        {"\xE2\x82\xAC", 1},      // €
        {"\xF0\x9F\x8E\xB2", 2},  // a die: a surrogate pair
        {"\xFF", 1},              // no sequence: one replacement character
        {"\xE2\x82", 2},          // cut short: never fewer than the browser's one
        {"\xC0\xAF", 2},          // overlong
        {"\xED\xA0\x80", 3},      // a surrogate's encoding
        {"\xF4\x90\x80\x80", 4},  // beyond U+10FFFF
        // Each byte of a sequence that is not one counts on its own: never fewer units than
        // the replacement characters a browser makes of them.
        {"\xE0\x80\x80", 3},      // overlong three bytes
        {"\xF0\x80\x80\x80", 4},  // overlong four bytes
        {"\xE2\x82\x41", 3},      // cut short by an A
        {"\xF0\x9F\x8E\x41", 4},  // cut short by an A
        {"\xED\xBF\xBF", 3},      // the last surrogate
        {"\xF5\x80\x80\x80", 4},  // lead bytes F5 to FF start nothing
        {"\xF8\x88\x80\x80\x80", 5},
        {"\xFE\xFF", 2},
        {"\x80", 1},  // a lone continuation byte
        {"a\xF0\x9F\x8E\xB2"
         "b\xC3\xA9",
         5},
    };
    for (const auto& [text, units] : cases) {
        EXPECT_EQ(utf16Length(text), units) << text;
    }
}

TEST(MessageParts, WholeLinesUpToTheLimit) {
    using Parts = std::vector<std::string>;
    EXPECT_EQ(partsOf("", 10), Parts{});
    EXPECT_EQ(partsOf("abc\n", 10), Parts{"abc\n"});
    EXPECT_EQ(partsOf("abcd\nefgh\n", 10), Parts{"abcd\nefgh\n"});  // exactly the limit
    EXPECT_EQ(partsOf("abcd\nefghi\n", 10), (Parts{"abcd\n", "efghi\n"}));
    EXPECT_EQ(partsOf("ab\ncd\nef\ngh\n", 6), (Parts{"ab\ncd\n", "ef\ngh\n"}));
    EXPECT_EQ(partsOf("ab\ncd", 5), Parts{"ab\ncd"});  // a last line without its feed
    // A line over the limit is a part of its own, between the parts around it.
    EXPECT_EQ(partsOf("ab\n0123456789\ncd\n", 6), (Parts{"ab\n", "0123456789\n!", "cd\n"}));
    EXPECT_EQ(partsOf("0123456789\n0123456789", 6), (Parts{"0123456789\n!", "0123456789!"}));
    // Counted in UTF-16 units, not bytes: four é are eight bytes but four units and a feed.
    EXPECT_EQ(partsOf("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\nx\n", 7),
              Parts{"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\nx\n"});
    EXPECT_EQ(partsOf("\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\nx\n", 6),
              (Parts{"\xF0\x9F\x8E\xB2\xF0\x9F\x8E\xB2\n", "x\n"}));
}

// Discord's limit, written out: 2,000 UTF-16 units.
TEST(MessageParts, TheLimitIsTwoThousandUnitsAndALineOfExactlyThatFits) {
    EXPECT_EQ(discordMessageLimit, 2000u);
    const std::string exactly(1999, 'x');  // and its line feed: 2,000
    auto parts = splitIntoMessages(exactly + "\n");
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].length, 2000u);
    EXPECT_FALSE(parts[0].tooLong);
    parts = splitIntoMessages(exactly + "x\n");
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].tooLong);
    // Two lines of 1,000 units fill one part; one unit more makes two.
    const std::string thousand(999, 'y');
    EXPECT_EQ(splitIntoMessages(thousand + "\n" + thousand + "\n").size(), 1u);
    EXPECT_EQ(splitIntoMessages(thousand + "\n" + thousand + "y\n").size(), 2u);
    // A character beyond the first plane is two units: 1,997 x, a die and the feed fill it.
    parts = splitIntoMessages(std::string(1997, 'x') + "\xF0\x9F\x8E\xB2\n");
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].length, 2000u);
    EXPECT_FALSE(parts[0].tooLong);
}

TEST(MessageParts, ALongHistoryAtDiscordsLimit) {
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text += "!dkp [add] [Player" + std::to_string(i) + "] [-35] [19436] [Cloak of Embers]\n";
    }
    const auto parts = splitIntoMessages(text);
    ASSERT_GT(parts.size(), 1u);
    std::size_t next = 0;
    std::size_t nextLine = 0;
    for (const auto& part : parts) {
        EXPECT_EQ(part.offset, next);
        EXPECT_EQ(part.firstLine, nextLine);
        EXPECT_EQ(part.lines,
                  static_cast<std::size_t>(std::count(
                      text.begin() + static_cast<std::ptrdiff_t>(part.offset),
                      text.begin() + static_cast<std::ptrdiff_t>(part.offset + part.size), '\n')));
        nextLine += part.lines;
        EXPECT_LE(part.length, discordMessageLimit);
        EXPECT_FALSE(part.tooLong);
        EXPECT_EQ(text[part.offset + part.size - 1], '\n');
        // Full: the next line would not have fitted.
        if (part.offset + part.size < text.size()) {
            const auto feed = text.find('\n', part.offset + part.size);
            EXPECT_GT(part.length + (feed + 1 - part.offset - part.size), discordMessageLimit);
        }
        next = part.offset + part.size;
    }
    EXPECT_EQ(next, text.size());
    EXPECT_EQ(nextLine, 300u);
}

}  // namespace
