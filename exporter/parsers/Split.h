#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velto::brevane::brevaner::parsers {

struct single_delimiter_predicate {
    explicit single_delimiter_predicate(char delimiter) : delimiter(delimiter) {}
    bool operator()(char c) const { return c == delimiter; }

    char delimiter;
};

struct multiple_char_delimiter_predicate {
    explicit multiple_char_delimiter_predicate(const std::string& delimiters) {
        for (const char c : delimiters) {
            flags[static_cast<unsigned char>(c)] = true;
        }
    }
    bool operator()(char c) const { return flags[static_cast<unsigned char>(c)]; }

    std::array<bool, 256> flags{};
};

enum class split_mode {
    plain,             // every delimiter ends a token
    merge_delimiters,  // a run of adjacent delimiters ends one token
};

// Appends the tokens of [first, last) to `tokens` and returns how many were appended. A text
// that begins with a delimiter gives an empty first token and one that ends with a delimiter an
// empty last token, in both modes; only plain mode gives empty tokens between delimiters.
template <typename Predicate, typename Iterator>
std::size_t split(const Predicate& isDelimiter, Iterator first, Iterator last,
                  std::vector<std::string>& tokens, split_mode mode) {
    std::size_t appended = 0;
    if (first == last) {
        return appended;
    }
    std::size_t delimiters = 0;
    for (Iterator it = first; it != last; ++it) {
        delimiters += isDelimiter(*it) ? 1 : 0;
    }
    tokens.reserve(tokens.size() + delimiters + 1);
    Iterator tokenStart = first;
    bool lastWasDelimiter = false;
    for (Iterator it = first; it != last;) {
        if (!isDelimiter(*it)) {
            lastWasDelimiter = false;
            ++it;
            continue;
        }
        tokens.emplace_back(tokenStart, it);
        ++appended;
        ++it;
        lastWasDelimiter = true;
        if (mode == split_mode::merge_delimiters) {
            while (it != last && isDelimiter(*it)) {
                ++it;
            }
        }
        tokenStart = it;
    }
    if (tokenStart != last || lastWasDelimiter) {
        tokens.emplace_back(tokenStart, last);
        ++appended;
    }
    return appended;
}

// The form the parsers call: one delimiter character, or any of several.
std::size_t split(const std::string& delimiters, std::string_view text,
                  std::vector<std::string>& tokens, split_mode mode);

}  // namespace velto::brevane::brevaner::parsers
