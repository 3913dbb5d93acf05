#include "exporter/review/NamesFileDoubt.h"


namespace velto::brevane::brevaner::review {

std::optional<std::string> namesFileDoubt(std::string_view csv) {
    // Line breaks end lines, and a comma anywhere is a comma on some line. What is plainly no
    // names translation is refused as it is read.
    if (csv.find(',') == std::string_view::npos) {
        return "none of its lines holds a comma";
    }
    return std::nullopt;
}

}  // namespace velto::brevane::brevaner::review
