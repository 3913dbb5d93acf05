#pragma once

namespace velto::brevane::brevaner::data {

// The two kinds of history, named by their root element.
enum class HistoryKind { dkp, loot };

}  // namespace velto::brevane::brevaner::data
