#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exporter/models/DataModels.h"

namespace quilmere::test {

// Models holding a names translation of (Discord name, in-game name) pairs, in that order.
inline velto::brevane::brevaner::models::DataModels modelsWith(
    const std::vector<std::pair<std::string, std::string>>& pairs) {
    using velto::brevane::brevaner::data::NameTranslationEntry;
    using Model = velto::brevane::brevaner::models::DataModel<NameTranslationEntry>;
    Model::Entries entries;
    for (const auto& [discord, inGame] : pairs) {
        entries.push_back(std::make_unique<NameTranslationEntry>(discord, inGame));
    }
    velto::brevane::brevaner::models::DataModels models;
    models.nameTranslations = std::make_unique<Model>(std::move(entries));
    return models;
}

}  // namespace quilmere::test
