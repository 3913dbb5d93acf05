/*
 * Builds the names translation keyed by in-game name and answers lookups against it. Exact byte
 * matches give a Discord name, and folded matches point unmatched names at the line probably
 * meant. Exact lookups use the model's key index when it has one, or else walk the entries; both
 * give the first matching entry. Every function here treats a missing translation as one with no
 * entries.
 */
#include "exporter/models/DataModels.h"

#include <unordered_map>
#include <utility>

#include "exporter/data/NameFolding.h"

namespace velto::brevane::brevaner::models {

std::unique_ptr<NameTranslationModel> makeNameTranslationModel(
    NameTranslationModel::Entries entries) {
    return std::make_unique<NameTranslationModel>(
        std::move(entries), [](const data::NameTranslationEntry& entry) -> std::string_view {
            return entry.inGameName();
        });
}

const std::string* findDiscordName(std::string_view name, const DataModels& models) {
    // Hashes here; a caller looking up many players can hash each name once and call the overload
    // below.
    return findDiscordName(name, nameHash(name), models);
}

const std::string* findDiscordName(std::string_view name, std::uint64_t hash,
                                   const DataModels& models) {
    if (!models.nameTranslations) {
        return nullptr;
    }
    const NameTranslationModel& model = *models.nameTranslations;
    // Translating every player of a long history against thousands of names: use the index
    // when the model has one.
    const auto& found =
        model.hasKey()
            ? model.entryWithKey(name, hash)
            : model.entry([name](const std::unique_ptr<data::NameTranslationEntry>& candidate) {
                  return candidate->inGameName() == name;
              });
    // Points into the model's entry, so it stays valid as long as the model lives.
    return found ? &found->discordName() : nullptr;
}

std::vector<std::string> nearMatches(const std::vector<std::string>& names,
                                     const DataModels& models) {
    if (!models.nameTranslations || names.empty()) {
        return {};
    }
    // Folded name to the in-game name it came from; try_emplace keeps the first entry, as the
    // exact lookup does. The views point into the model's entries.
    std::unordered_map<std::string, std::string_view> byFolded;
    for (const auto& entry : models.nameTranslations->entries()) {
        byFolded.try_emplace(data::foldedName(entry->inGameName()), entry->inGameName());
    }
    std::vector<std::string> matches;
    matches.reserve(names.size());
    for (const auto& name : names) {
        const auto found = byFolded.find(data::foldedName(name));
        // A name that already matches byte for byte gets the empty text, since it needs no hint:
        // with a line for "Cëlia", "CELIA" gives "Cëlia", but "Cëlia" gives "".
        matches.emplace_back(found != byFolded.end() && found->second != name ? found->second
                                                                              : std::string_view{});
    }
    return matches;
}

std::string translateName(std::string name, const DataModels& models) {
    if (const std::string* discordName = findDiscordName(name, models)) {
        return *discordName;
    }
    return name;
}

}  // namespace velto::brevane::brevaner::models
