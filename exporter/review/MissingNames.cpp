#include "exporter/review/MissingNames.h"

#include "exporter/data/DkpEntry.h"
#include "exporter/data/LootEntry.h"
#include "exporter/data/TextMap.h"

namespace velto::brevane::brevaner::review {

std::vector<std::string> missingNames(const Selection& selection, const Checks& checks,
                                      const parsers::NamesImport* names) {
    std::vector<std::string> missing;
    if (names != nullptr) {
        const data::TextSet listed(names->listedWithoutDiscordName.begin(),
                                   names->listedWithoutDiscordName.end());
        for (const auto& name : checks.missing) {
            if (listed.count(name) == 0) {
                missing.push_back(name);
            }
        }
        return missing;
    }
    data::TextSet seen;
    const auto note = [&](std::string_view name) {
        if (name.find_first_not_of(" \t") != std::string_view::npos && seen.emplace(name).second) {
            missing.emplace_back(name);
        }
    };
    selection.forEachEntryOfKeptRecords([&](const data::DataEntry& entry) {
        if (const auto* dkp = entryAs<data::DkpEntry>(entry)) {
            for (const auto& player : dkp->players()) {
                note(player);
            }
        } else if (const auto* loot = entryAs<data::LootEntry>(entry)) {
            note(loot->player());
        }
    });
    return missing;
}

std::string appendedNamesLines(const std::vector<NamesLine>& lines,
                               const parsers::NamesImport* file) {
    const std::string ending = file != nullptr ? file->lineEnding : "\n";
    std::string text;
    if (!lines.empty() && file != nullptr && !file->endsWithLineBreak) {
        text += ending;
    }
    for (const auto& line : lines) {
        text.append(line.discordName).append(",").append(line.inGameName).append(ending);
    }
    return text;
}

std::string missingNamesLines(const std::vector<std::string>& names,
                              const parsers::NamesImport* file) {
    std::vector<NamesLine> lines;
    lines.reserve(names.size());
    for (const auto& name : names) {
        lines.push_back({"", name});
    }
    return appendedNamesLines(lines, file);
}

}  // namespace velto::brevane::brevaner::review
