#pragma once

#include <string>
#include <string_view>

namespace velto::brevane::brevaner::data {

// A name as it is compared to find names that differ only in accents or case: the Latin letters
// with diacritics (U+00C0 to U+017F) folded to their base letter, then every letter of those
// and of ASCII to lower case; every other byte as it is. "Cëlia", "CELIA" and "celia" fold
// alike; "Bôb-Realm" folds to "bob-realm", not to "bob".
std::string foldedName(std::string_view name);

}  // namespace velto::brevane::brevaner::data
