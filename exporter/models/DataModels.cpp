#include "exporter/models/DataModels.h"

#include <utility>

namespace velto::brevane::brevaner::models {

std::unique_ptr<NameTranslationModel> makeNameTranslationModel(
    NameTranslationModel::Entries entries) {
    return std::make_unique<NameTranslationModel>(
        std::move(entries), [](const data::NameTranslationEntry& entry) -> std::string_view {
            return entry.inGameName();
        });
}

std::string translateName(std::string name, const DataModels& models) {
    if (!models.nameTranslations) {
        return name;
    }
    const NameTranslationModel& model = *models.nameTranslations;
    // Translating every player of a long history against thousands of names: use the index
    // when the model has one.
    const auto& found =
        model.hasKey()
            ? model.entryWithKey(name)
            : model.entry([&name](const std::unique_ptr<data::NameTranslationEntry>& candidate) {
                  return candidate->inGameName() == name;
              });
    if (found) {
        return found->discordName();
    }
    return name;
}

}  // namespace velto::brevane::brevaner::models
