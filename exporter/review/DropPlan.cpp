/*
 * Splits dropped file names into names translations and histories by their extension, then plans
 * to import at most one of each kind, or refuses the whole drop.
 */
#include "exporter/review/DropPlan.h"

namespace velto::brevane::brevaner::review {

bool isNamesFileName(std::string_view name) {
    // Takes the last dot or slash, so a dot in a folder name, as in "a.b/history", is not read as
    // an extension.
    const std::size_t dot = name.find_last_of("./");
    if (dot == std::string_view::npos || name[dot] != '.') {
        return false;
    }
    std::string extension(name.substr(dot + 1));
    // Lowers ASCII capitals only, so ".CSV" and ".Csv" both match.
    for (char& c : extension) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return extension == "csv";
}

DropPlan planDrop(const std::vector<std::string>& names) {
    std::vector<std::size_t> namesFiles;
    std::vector<std::size_t> histories;
    for (std::size_t i = 0; i < names.size(); ++i) {
        (isNamesFileName(names[i]) ? namesFiles : histories).push_back(i);
    }
    DropPlan plan;
    // Two histories are checked first, so a drop with two of each kind is refused for its
    // histories and refused keeps its default.
    if (histories.size() > 1) {
        plan.refusal = "Only one history can be imported at a time; nothing was imported.";
    } else if (namesFiles.size() > 1) {
        plan.refusal =
            "Only one names translation CSV can be imported at a time; nothing was imported.";
        plan.refused = FileKind::names;
    } else {
        if (!namesFiles.empty()) {
            plan.namesFile = namesFiles.front();
        }
        if (!histories.empty()) {
            plan.history = histories.front();
        }
    }
    return plan;
}

}  // namespace velto::brevane::brevaner::review
