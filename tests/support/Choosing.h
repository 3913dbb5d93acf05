#pragma once

#include <initializer_list>

#include "exporter/data/Choices.h"

namespace quilmere::test {

// The officer's choices with the given ones on, and records from `since` on.
inline velto::brevane::brevaner::data::Choices chosen(
    std::initializer_list<velto::brevane::brevaner::data::Choice> choices,
    velto::brevane::brevaner::data::Since since = {}) {
    velto::brevane::brevaner::data::Choices result;
    result.since = since;
    for (const auto choice : choices) {
        result.chosen.set(choice);
    }
    return result;
}

// Every set of choices there is, with records from `since` on, by the sets' bits.
inline velto::brevane::brevaner::data::Choices chosenByBits(
    std::uint32_t bits, velto::brevane::brevaner::data::Since since = {}) {
    return {since, velto::brevane::brevaner::data::ChoiceSet(bits)};
}

}  // namespace quilmere::test
