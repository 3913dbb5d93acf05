/*
 * Stores one player's Discord and in-game names, moved in on construction, and renders them as a
 * three-line log text; its bot command is always the empty text.
 */
#include "exporter/data/NameTranslationEntry.h"

#include <fmt/format.h>

#include <utility>

namespace velto::brevane::brevaner::data {

NameTranslationEntry::NameTranslationEntry(std::string discordName, std::string inGameName)
    : discordName_(std::move(discordName)), inGameName_(std::move(inGameName)) {}

std::string NameTranslationEntry::toRaidBotCommand() const {
    return {};
}

std::string NameTranslationEntry::toLog() const {
    // Each label gets its own line ending in a line feed, e.g. "Discord name - Cëlia".
    return fmt::format(
        "Name translation entry:\nDiscord name - {discordName}\nIn-game name - {inGameName}\n",
        fmt::arg("discordName", discordName_), fmt::arg("inGameName", inGameName_));
}

}  // namespace velto::brevane::brevaner::data
