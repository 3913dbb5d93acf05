// split in both modes against a restatement of its rules: a non-empty text has one token more
// than it has delimiters (plain), and merging is plain splitting once every run of delimiters
// has been cut down to one.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "exporter/parsers/Split.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using namespace velto::brevane::brevaner::parsers;
using Tokens = std::vector<std::string>;

Tokens restatedPlain(const std::string& text, const std::string& delimiters) {
    if (text.empty()) {
        return {};
    }
    Tokens tokens(1);
    for (const char c : text) {
        if (delimiters.find(c) != std::string::npos) {
            tokens.emplace_back();
        } else {
            tokens.back() += c;
        }
    }
    return tokens;
}

Tokens restatedMerged(const std::string& text, const std::string& delimiters) {
    std::string collapsed;
    bool previousWasDelimiter = false;
    for (const char c : text) {
        const bool isDelimiter = delimiters.find(c) != std::string::npos;
        if (!(isDelimiter && previousWasDelimiter)) {
            collapsed += c;
        }
        previousWasDelimiter = isDelimiter;
    }
    return restatedPlain(collapsed, delimiters);
}

void check(const std::string& delimiters, const std::string& text, split_mode mode) {
    const Tokens expected = mode == split_mode::plain ? restatedPlain(text, delimiters)
                                                      : restatedMerged(text, delimiters);
    Tokens tokens = {"kept"};
    const std::size_t count = split(delimiters, text, tokens, mode);
    quilmere::fuzz::require(count == expected.size(), "split counts its tokens");
    quilmere::fuzz::require(tokens.front() == "kept", "split keeps what the vector held");
    quilmere::fuzz::require(Tokens(tokens.begin() + 1, tokens.end()) == expected,
                            "split gives the restated tokens");

    Tokens viaTable;
    split(multiple_char_delimiter_predicate(delimiters), text.begin(), text.end(), viaTable, mode);
    quilmere::fuzz::require(viaTable == expected, "the table predicate agrees");
}

}  // namespace

// The first byte says how many of the next bytes (one to four) are delimiters; the rest is the
// text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t delimiterCount = std::min<std::size_t>(1 + data[0] % 4, size - 1);
    const std::string delimiters(reinterpret_cast<const char*>(data) + 1, delimiterCount);
    const std::string text(reinterpret_cast<const char*>(data) + 1 + delimiterCount,
                           size - 1 - delimiterCount);
    check(delimiters, text, split_mode::plain);
    check(delimiters, text, split_mode::merge_delimiters);
    return 0;
}
