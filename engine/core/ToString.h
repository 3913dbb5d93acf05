#pragma once

#include <string>

namespace velto::engine::core {

// Names an enumerator. Each enumeration that needs a name declares its own specialisation
// next to its definition.
template <typename T>
std::string toString(const T& value);

}  // namespace velto::engine::core
