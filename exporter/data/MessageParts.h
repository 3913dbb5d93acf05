#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace velto::brevane::brevaner::data {

// The most a Discord message holds, in UTF-16 code units (what a browser's string length
// counts).
inline constexpr std::size_t discordMessageLimit = 2000;

// One part of a command text: a run of whole lines, as bytes of the text.
struct MessagePart {
    std::size_t offset;
    std::size_t size;
    // UTF-16 code units, never fewer than a browser counts for the same bytes.
    std::size_t length;
    // A single line longer than the limit: it cannot go in one message.
    bool tooLong;
    // Its lines: the first one's number in the text (from 0), and how many.
    std::size_t firstLine;
    std::size_t lines;
};

// UTF-16 code units of UTF-8 text. A byte that starts no valid sequence counts as one unit, as
// the replacement character a browser decodes it to does (or as more than the browser counts,
// never less).
std::size_t utf16Length(std::string_view text);

// Where the first byte that starts no well-formed UTF-8 sequence stands, or the text's size
// when every byte is UTF-8.
std::size_t firstInvalidUtf8(std::string_view text);

// Cuts the text into consecutive parts of at most `limit` units, only after line feeds, each
// holding as many whole lines as fit. A line longer than the limit is a part of its own,
// flagged too long. The parts joined give the text back; an empty text gives no part.
std::vector<MessagePart> splitIntoMessages(std::string_view text,
                                           std::size_t limit = discordMessageLimit);

}  // namespace velto::brevane::brevaner::data
