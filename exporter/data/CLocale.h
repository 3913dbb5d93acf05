#pragma once

namespace velto::brevane::brevaner::data {

// The six whitespace bytes of the C locale, whatever locale the process runs in; a byte of
// 0x80 or above is never one of them.
constexpr bool isCWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace velto::brevane::brevaner::data
