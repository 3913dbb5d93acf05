#pragma once

#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "exporter/data/DataEntry.h"

namespace velto::brevane::brevaner::review {

// The entry as the final kind `Kind`, or null: a type comparison, not a search of the
// hierarchy, as every entry of a large history is looked at.
template <typename Kind>
const Kind* entryAs(const data::DataEntry& entry) {
    static_assert(std::is_final_v<Kind>);
    return typeid(entry) == typeid(Kind) ? static_cast<const Kind*>(&entry) : nullptr;
}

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
