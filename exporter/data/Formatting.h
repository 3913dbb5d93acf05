#pragma once

#include <fmt/compile.h>
#include <fmt/format.h>

#include <string>
#include <utility>

namespace velto::brevane::brevaner::data {

// Formats into a buffer on the stack and makes the text in one allocation: records are
// formatted by the hundred thousand, and growing a string a piece at a time shows. Named
// arguments are given as "name"_a = value, which a compiled format resolves when it is
// compiled; fmt::arg names are looked up at run time, for every record.
template <typename Format, typename... Args>
std::string formatText(const Format& format, Args&&... args) {
    fmt::memory_buffer buffer;
    fmt::format_to(fmt::appender(buffer), format, std::forward<Args>(args)...);
    return fmt::to_string(buffer);
}

// Where the texts of many records are gathered, to be written out a large piece at a time.
using TextBuffer = fmt::memory_buffer;

// The same, appended to a buffer of many texts: no text of its own is made at all.
template <typename Format, typename... Args>
void appendFormatted(TextBuffer& out, const Format& format, Args&&... args) {
    fmt::format_to(fmt::appender(out), format, std::forward<Args>(args)...);
}

// The text that one of an entry's append functions gives, on its own.
template <typename Entry>
std::string textOf(const Entry& entry, void (Entry::*append)(TextBuffer&) const) {
    TextBuffer text;
    (entry.*append)(text);
    return fmt::to_string(text);
}

}  // namespace velto::brevane::brevaner::data
