#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exporter/data/NameTranslationEntry.h"
#include "exporter/models/DataModel.h"

namespace velto::brevane::brevaner::models {

using NameTranslationModel = DataModel<data::NameTranslationEntry>;

// What the imports share: the names translation, empty until a names CSV has been imported.
struct DataModels {
    std::unique_ptr<NameTranslationModel> nameTranslations;
    // Where the translation was read from: the names file's path, or the name that stood for
    // its text.
    std::string namesFile;
    // The in-game names its lines list without a Discord name: not used, but listed.
    std::vector<std::string> listedWithoutDiscordName;
};

// A names translation keyed by in-game name, the key `translateName` looks up.
std::unique_ptr<NameTranslationModel> makeNameTranslationModel(
    NameTranslationModel::Entries entries);

// The Discord name of the first entry whose in-game name equals `name` byte for byte; null when
// there is no translation or no such entry.
const std::string* findDiscordName(std::string_view name, const DataModels& models);

// The same for a name whose nameHash is known.
const std::string* findDiscordName(std::string_view name, std::uint64_t hash,
                                   const DataModels& models);

// For each name, the in-game name of the first entry that equals it but for case or accents
// (see data::foldedName), or the empty text: the names of a history that have no Discord name,
// pointed at the line the officer may have meant. Empty without a translation.
std::vector<std::string> nearMatches(const std::vector<std::string>& names,
                                     const DataModels& models);

// The Discord name of the first entry whose in-game name equals `name` byte for byte, or
// `name` itself when there is no translation or no such entry.
std::string translateName(std::string name, const DataModels& models);

}  // namespace velto::brevane::brevaner::models
