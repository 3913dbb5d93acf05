#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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

namespace split_detail {

template <typename Predicate, typename Iterator>
Iterator findDelimiter(const Predicate& isDelimiter, Iterator first, Iterator last) {
    return std::find_if(first, last, isDelimiter);
}

// One delimiter in contiguous text: memchr finds it many bytes at a time.
template <typename Iterator>
Iterator findDelimiter(const single_delimiter_predicate& isDelimiter, Iterator first,
                       Iterator last) {
    if constexpr (std::contiguous_iterator<Iterator>) {
        const char* begin = std::to_address(first);
        const void* found =
            std::memchr(begin, isDelimiter.delimiter, static_cast<std::size_t>(last - first));
        return found != nullptr ? first + (static_cast<const char*>(found) - begin) : last;
    } else {
        return std::find(first, last, isDelimiter.delimiter);
    }
}

// A token of [first, last): a copy, or a view of contiguous text.
template <typename Token, typename Iterator>
Token makeToken(Iterator first, Iterator last) {
    if constexpr (std::is_same_v<Token, std::string_view>) {
        return Token(std::to_address(first), static_cast<std::size_t>(last - first));
    } else {
        return Token(first, last);
    }
}

}  // namespace split_detail

// Appends the tokens of [first, last) to `tokens` and returns how many were appended. A text
// that begins with a delimiter gives an empty first token and one that ends with a delimiter an
// empty last token, in both modes; only plain mode gives empty tokens between delimiters.
// Tokens are copies (std::string) or, for a caller that keeps the text, views into it.
template <typename Predicate, typename Iterator, typename Token>
std::size_t split(const Predicate& isDelimiter, Iterator first, Iterator last,
                  std::vector<Token>& tokens, split_mode mode) {
    using split_detail::findDelimiter;
    std::size_t appended = 0;
    if (first == last) {
        return appended;
    }
    std::size_t delimiters = 0;
    for (Iterator it = findDelimiter(isDelimiter, first, last); it != last;
         it = findDelimiter(isDelimiter, std::next(it), last)) {
        ++delimiters;
    }
    tokens.reserve(tokens.size() + delimiters + 1);

    const bool endsWithDelimiter = isDelimiter(*std::prev(last));
    Iterator tokenStart = first;
    for (Iterator delimiter = findDelimiter(isDelimiter, first, last); delimiter != last;
         delimiter = findDelimiter(isDelimiter, tokenStart, last)) {
        tokens.push_back(split_detail::makeToken<Token>(tokenStart, delimiter));
        ++appended;
        tokenStart = std::next(delimiter);
        if (mode == split_mode::merge_delimiters) {
            while (tokenStart != last && isDelimiter(*tokenStart)) {
                ++tokenStart;
            }
        }
    }
    if (tokenStart != last || endsWithDelimiter) {
        tokens.push_back(split_detail::makeToken<Token>(tokenStart, last));
        ++appended;
    }
    return appended;
}

// The form the parsers call: one delimiter character, or any of several.
std::size_t split(const std::string& delimiters, std::string_view text,
                  std::vector<std::string>& tokens, split_mode mode);
std::size_t split(const std::string& delimiters, std::string_view text,
                  std::vector<std::string_view>& tokens, split_mode mode);

}  // namespace velto::brevane::brevaner::parsers
