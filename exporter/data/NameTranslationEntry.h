#pragma once

#include <string>

#include "exporter/data/DataEntry.h"

namespace velto::brevane::brevaner::data {

// One player known by a Discord name and an in-game name. It gives no bot command.
class NameTranslationEntry final : public DataEntry {
public:
    NameTranslationEntry() = default;
    NameTranslationEntry(std::string discordName, std::string inGameName);

    std::string toRaidBotCommand() const override;
    std::string toLog() const override;

    const std::string& discordName() const { return discordName_; }
    const std::string& inGameName() const { return inGameName_; }

private:
    std::string discordName_;
    std::string inGameName_;
};

}  // namespace velto::brevane::brevaner::data
