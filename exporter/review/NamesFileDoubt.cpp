#include "exporter/review/NamesFileDoubt.h"

#include "exporter/data/CLocale.h"

namespace velto::brevane::brevaner::review {

std::optional<std::string> namesFileDoubt(std::string_view csv) {
    if (csv.find('\0') != std::string_view::npos) {
        return "it holds a NUL byte";
    }
    std::string_view start = csv;
    if (start.substr(0, 3) == "\xEF\xBB\xBF") {
        start.remove_prefix(3);
    }
    while (!start.empty() && data::isCWhitespace(start.front())) {
        start.remove_prefix(1);
    }
    if (!start.empty() && start.front() == '<') {
        return "it starts like XML";
    }
    // Line breaks end lines, and a comma anywhere is a comma on some line.
    if (csv.find(',') == std::string_view::npos) {
        return "none of its lines holds a comma";
    }
    return std::nullopt;
}

}  // namespace velto::brevane::brevaner::review
