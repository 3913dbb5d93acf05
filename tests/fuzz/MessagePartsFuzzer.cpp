// The cutting of a command text into message-sized parts, on any bytes and a limit taken from
// the input: the parts joined give the text back, none is empty, every one but the last ends
// after a line feed, and none is over the limit unless it is a single line flagged too long.
#include <cstdint>
#include <string_view>

#include "exporter/data/MessageParts.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velto::brevane::brevaner::data;
    using quilmere::fuzz::require;
    if (size == 0) {
        return 0;
    }
    // Small limits reach every branch with small inputs; 0 makes every line too long.
    const std::size_t limit = data[0] % 64;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::size_t next = 0;
    const auto parts = splitIntoMessages(text, limit);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& part = parts[i];
        require(part.offset == next, "the parts follow one another");
        require(part.size > 0, "no part is empty");
        const std::string_view piece = text.substr(part.offset, part.size);
        require(part.length == utf16Length(piece), "a part's length is its units");
        const std::size_t feed = piece.find('\n');
        const bool oneLine = feed == std::string_view::npos || feed == piece.size() - 1;
        require(part.tooLong == (part.length > limit), "too long means over the limit");
        require(!part.tooLong || oneLine, "only a single line is over the limit");
        require(i + 1 == parts.size() || piece.back() == '\n', "parts are cut at line ends");
        next += part.size;
    }
    require(next == text.size(), "the parts joined give the text back");
    return 0;
}
