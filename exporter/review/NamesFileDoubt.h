#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velto::brevane::brevaner::review {

// Why a file taken as a names translation may well be none, though it is used all the same:
// "none of its lines holds a comma" (so every name would translate to itself). None when it
// looks like one.
std::optional<std::string> namesFileDoubt(std::string_view csv);

}  // namespace velto::brevane::brevaner::review
