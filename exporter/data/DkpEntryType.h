#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ToString.h"

namespace velto::brevane::brevaner::data {

enum class DkpEntryType : std::int32_t {
    adjust = 0,
    onTimeBonus = 1,
    decay = 2,
    unknown = 3,
};

namespace dkp_entry {
// The reasons as the add-on writes them; used both to read a reason and to write one.
extern const std::string adjust;
extern const std::string onTimeBonus;
extern const std::string decay;
extern const std::string unknown;
}  // namespace dkp_entry

// The text of a type, as toString gives it, without a copy.
const std::string& reasonText(DkpEntryType type);

// Exact, case-sensitive match; any other text is DkpEntryType::unknown.
DkpEntryType toDkpEntryType(const std::string& text);

}  // namespace velto::brevane::brevaner::data

namespace velto::engine::core {
template <>
std::string toString<brevane::brevaner::data::DkpEntryType>(
    const brevane::brevaner::data::DkpEntryType& type);
}  // namespace velto::engine::core
