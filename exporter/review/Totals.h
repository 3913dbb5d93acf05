#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exporter/review/Selection.h"

namespace velto::brevane::brevaner::review {

// What the kept lines give one name, as it stands in the lines' player lists.
struct NameTotal {
    std::string name;
    std::size_t lines = 0;
    // The sum of the third field of those lines: the DKP value, or a loot line's cost.
    std::int64_t points = 0;
    // Loot lines naming it: the items won.
    std::size_t items = 0;

    bool operator==(const NameTotal&) const = default;
};

// Every name of the kept lines with its total, sorted by the names' bytes.
std::vector<NameTotal> totalsPerName(const Selection& selection);

// The totals as a table of tab-separated fields under the header "name\tlines\tpoints\titems".
std::string summaryTable(const std::vector<NameTotal>& totals);

}  // namespace velto::brevane::brevaner::review
