#include "exporter/models/DataModels.h"

namespace velto::brevane::brevaner::models {

std::string translateName(std::string name, const DataModels& models) {
    if (!models.nameTranslations) {
        return name;
    }
    const auto& found = models.nameTranslations->entry(
        [&name](const std::unique_ptr<data::NameTranslationEntry>& candidate) {
            return candidate->inGameName() == name;
        });
    if (found) {
        return found->discordName();
    }
    return name;
}

}  // namespace velto::brevane::brevaner::models
