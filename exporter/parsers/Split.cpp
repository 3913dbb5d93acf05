/*
 * Gives the parsers a split by delimiter characters, choosing the predicate by how many characters
 * are given.
 */
#include "exporter/parsers/Split.h"

namespace velto::brevane::brevaner::parsers {

namespace {

template <typename Token>
std::size_t splitByDelimiters(const std::string& delimiters, std::string_view text,
                              std::vector<Token>& tokens, split_mode mode) {
    // A lone delimiter gets the predicate whose findDelimiter overload scans contiguous text with
    // memchr. Any other count gets the 256-flag table, so an empty delimiter string marks nothing
    // and a non-empty text comes back as one token.
    if (delimiters.size() == 1) {
        return split(single_delimiter_predicate(delimiters[0]), text.begin(), text.end(), tokens,
                     mode);
    }
    return split(multiple_char_delimiter_predicate(delimiters), text.begin(), text.end(), tokens,
                 mode);
}

}  // namespace

std::size_t split(const std::string& delimiters, std::string_view text,
                  std::vector<std::string>& tokens, split_mode mode) {
    return splitByDelimiters(delimiters, text, tokens, mode);
}

std::size_t split(const std::string& delimiters, std::string_view text,
                  std::vector<std::string_view>& tokens, split_mode mode) {
    return splitByDelimiters(delimiters, text, tokens, mode);
}

}  // namespace velto::brevane::brevaner::parsers
