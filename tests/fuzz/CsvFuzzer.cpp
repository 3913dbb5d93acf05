// A names CSV's bytes through the names parser, then lookups of every name it gave, through the
// index and by walking the model, against the rule that the first line of a name wins.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "exporter/data/NameTranslationEntry.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/NameTranslationParser.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using namespace velto::brevane::brevaner;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string csv(reinterpret_cast<const char*>(data), size);
    quilmere::fuzz::expectOnlyDocumentedErrors([&csv] {
        models::DataModels indexed;
        const auto imported = parsers::NameTranslationParser(indexed).importCsv(csv);
        const EntryList& entries = imported.entries;
        quilmere::fuzz::require(!entries.empty(), "a parsed CSV has an entry");
        quilmere::fuzz::require(
            indexed.nameTranslations->entries().size() == imported.names &&
                imported.names + imported.linesWithoutInGameName.size() +
                        imported.linesWithoutDiscordName.size() ==
                    entries.size(),
            "the model holds every line with an in-game and a Discord name");
        // The empty name is no name: it is never translated.
        quilmere::fuzz::require(models::translateName("", indexed).empty(),
                                "the empty name stays empty");

        models::NameTranslationModel::Entries copies;
        std::map<std::string, std::string> firstDiscordName;
        for (const auto& entry : entries) {
            const auto& names = dynamic_cast<const data::NameTranslationEntry&>(*entry);
            // Neither an empty in-game name nor a blank Discord name is used.
            if (names.inGameName().empty() ||
                names.discordName().find_first_not_of(" \t") == std::string::npos) {
                continue;
            }
            firstDiscordName.try_emplace(names.inGameName(), names.discordName());
            copies.push_back(std::make_unique<data::NameTranslationEntry>(names.discordName(),
                                                                          names.inGameName()));
        }
        models::DataModels walked;
        walked.nameTranslations = std::make_unique<models::NameTranslationModel>(std::move(copies));

        for (const auto& [inGameName, discordName] : firstDiscordName) {
            quilmere::fuzz::require(models::translateName(inGameName, indexed) == discordName,
                                    "the index finds the first line of a name");
            quilmere::fuzz::require(models::translateName(inGameName, walked) == discordName,
                                    "the walk finds the first line of a name");
            const std::string other = inGameName + "\x01";
            if (firstDiscordName.count(other) == 0) {
                quilmere::fuzz::require(models::translateName(other, indexed) == other,
                                        "an unknown name is kept");
            }
        }
    });
    return 0;
}
