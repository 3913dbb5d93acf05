#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velto::brevane::brevaner::review {

// The kinds of file an officer gives: a history, a names translation, the log of what was
// copied.
enum class FileKind { history, names, copyLog };

// True for a file the drop of several takes as a names translation: a name ending in .csv, in
// any case.
bool isNamesFileName(std::string_view name);

// What a drop of files imports: the names file first, so that the history is translated with
// it, then the history; or nothing, with the reason, when it holds two of a kind.
struct DropPlan {
    std::optional<std::size_t> namesFile;  // its position among the names given
    std::optional<std::size_t> history;
    std::string refusal;                   // empty unless nothing is to be imported
    FileKind refused = FileKind::history;  // which kind there were two of
};

DropPlan planDrop(const std::vector<std::string>& names);

}  // namespace velto::brevane::brevaner::review
