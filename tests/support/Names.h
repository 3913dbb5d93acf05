#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exporter/models/DataModels.h"

namespace quilmere::test {

enum class Lookup { indexed, walked };

// Models holding a names translation of (Discord name, in-game name) pairs, in that order: as
// the names parser builds it (indexed), or a plain model that translateName has to walk.
inline velto::brevane::brevaner::models::DataModels modelsWith(
    const std::vector<std::pair<std::string, std::string>>& pairs,
    Lookup lookup = Lookup::indexed) {
    namespace models = velto::brevane::brevaner::models;
    using velto::brevane::brevaner::data::NameTranslationEntry;
    models::NameTranslationModel::Entries entries;
    for (const auto& [discord, inGame] : pairs) {
        entries.push_back(std::make_unique<NameTranslationEntry>(discord, inGame));
    }
    models::DataModels result;
    result.nameTranslations =
        lookup == Lookup::indexed
            ? models::makeNameTranslationModel(std::move(entries))
            : std::make_unique<models::NameTranslationModel>(std::move(entries));
    return result;
}

}  // namespace quilmere::test
