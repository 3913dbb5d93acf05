/*
 * Maps DKP reasons to and from the exact texts the add-on writes, with one shared constant per
 * reason so that reading and writing use the same spelling; the engine's toString for the type
 * returns that same text.
 */
#include "exporter/data/DkpEntryType.h"

namespace velto::brevane::brevaner::data {

namespace dkp_entry {
const std::string adjust = "DKP Adjust";
const std::string onTimeBonus = "On Time Bonus";
const std::string decay = "Weekly Decay";
const std::string unknown = "unknown";
}  // namespace dkp_entry

// Compares against each constant in turn; a text that differs in case or spacing, or an empty one,
// falls through to unknown.
DkpEntryType toDkpEntryType(const std::string& text) {
    if (text == dkp_entry::adjust) {
        return DkpEntryType::adjust;
    }
    if (text == dkp_entry::onTimeBonus) {
        return DkpEntryType::onTimeBonus;
    }
    if (text == dkp_entry::decay) {
        return DkpEntryType::decay;
    }
    return DkpEntryType::unknown;
}

// The reference is to a namespace-scope constant, so it stays valid after the call.
const std::string& reasonText(DkpEntryType type) {
    switch (type) {
        case DkpEntryType::adjust:
            return dkp_entry::adjust;
        case DkpEntryType::onTimeBonus:
            return dkp_entry::onTimeBonus;
        case DkpEntryType::decay:
            return dkp_entry::decay;
        case DkpEntryType::unknown:
            break;
    }
    // Also for values outside the enumeration, which a cast can produce.
    return dkp_entry::unknown;
}

}  // namespace velto::brevane::brevaner::data

namespace velto::engine::core {

template <>
std::string toString<brevane::brevaner::data::DkpEntryType>(
    const brevane::brevaner::data::DkpEntryType& type) {
    return brevane::brevaner::data::reasonText(type);
}

}  // namespace velto::engine::core
