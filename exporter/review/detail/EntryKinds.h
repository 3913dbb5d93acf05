#pragma once

#include <string_view>

#include "exporter/data/DataEntry.h"

namespace velto::brevane::brevaner::review {

using data::entryAs;

// Calls `visit` with every name of a command line's player list: the texts between its commas,
// as the chat bot reads them; the empty text is no name.
template <typename Visit>
void forEachName(std::string_view players, Visit&& visit) {
    while (!players.empty()) {
        const std::size_t comma = players.find(',');
        const std::string_view name = players.substr(0, comma);
        if (!name.empty()) {
            visit(name);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        players.remove_prefix(comma + 1);
    }
}

inline bool namesNobody(std::string_view players) {
    bool named = false;
    forEachName(players, [&named](std::string_view) { named = true; });
    return !named;
}

// Whether an entry's command line names nobody.
bool namesNobody(const data::DataEntry& entry);

}  // namespace velto::brevane::brevaner::review
