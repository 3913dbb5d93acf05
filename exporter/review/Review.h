#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "exporter/review/Checks.h"
#include "exporter/review/Findings.h"
#include "exporter/review/Selection.h"
#include "exporter/review/Totals.h"

namespace velto::brevane::brevaner::review {

// Everything the page and the window show of the kept lines before they are pasted.
struct Review {
    Checks checks;
    std::size_t recordsInFile = 0;
    std::size_t records = 0;  // kept
    // The earliest and latest timestamp of the kept records that have one.
    std::optional<std::int64_t> earliest;
    std::optional<std::int64_t> latest;
    std::vector<NameTotal> totals;
};

Review reviewHistory(const Selection& selection);

}  // namespace velto::brevane::brevaner::review
