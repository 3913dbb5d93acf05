#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exporter/data/DataEntry.h"

namespace velto::brevane::brevaner::data {

// Where the entries of one import came from, noted by a history parser when it is asked to:
// one source for every record of the file it read (a history entry or a loot entry), in file
// order. Each record gave the next `entries` entries of the list.
struct RecordSource {
    std::uint32_t line = 0;
    // The record's own time, in Unix seconds; none when it has no readable one.
    std::optional<std::int64_t> timestamp;
    std::size_t entries = 0;
    // A DKP history entry whose value count is neither one nor its player count gives no
    // entry; the two counts say why.
    bool leftOut = false;
    std::size_t values = 0;
    std::size_t players = 0;
    // The record's in-game names that a names translation in use had no line for, as read.
    std::vector<std::string> untranslated;
};

using RecordSources = std::vector<RecordSource>;

// A history as read: its entries, and where each of them came from.
struct History {
    EntryList entries;
    RecordSources sources;
};

}  // namespace velto::brevane::brevaner::data
