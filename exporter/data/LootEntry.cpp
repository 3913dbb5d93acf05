/*
 * Renders one loot record as a bot command and as a log block. Both texts are built by the append
 * functions into a buffer, and toRaidBotCommand and toLog only wrap them through textOf, so a
 * change to a format is made in one place. The constructor stores zone, boss and timestamp, but
 * neither format reads them.
 */
#include "exporter/data/LootEntry.h"

#include <utility>

#include "exporter/data/Formatting.h"

namespace velto::brevane::brevaner::data {

LootEntry::LootEntry(std::string player, std::string itemName, std::uint32_t itemId,
                     std::string zone, std::string boss, std::int64_t timestamp, std::int16_t cost)
    : player_(std::move(player)),
      itemName_(std::move(itemName)),
      itemId_(itemId),
      zone_(std::move(zone)),
      boss_(std::move(boss)),
      timestamp_(timestamp),
      cost_(cost) {}

void LootEntry::appendRaidBotCommand(TextBuffer& out) const {
    using namespace fmt::literals;
    // The trailing line feed keeps every command on its own line when a list's texts are joined.
    appendFormatted(out, FMT_COMPILE("!dkp [add] [{player}] [{cost}] [{itemId}] [{itemName}]\n"),
                    "player"_a = player_, "cost"_a = cost_, "itemId"_a = itemId_,
                    "itemName"_a = itemName_);
}

void LootEntry::appendLog(TextBuffer& out) const {
    using namespace fmt::literals;
    appendFormatted(
        out,
        FMT_COMPILE("Loot entry:\nplayer - {player}\ncost - {cost}\nitem id - {itemId}\n"
                    "item name - {itemName}\n"),
        "player"_a = player_, "cost"_a = cost_, "itemId"_a = itemId_, "itemName"_a = itemName_);
}

std::string LootEntry::toRaidBotCommand() const {
    return textOf(*this, &LootEntry::appendRaidBotCommand);
}

std::string LootEntry::toLog() const {
    return textOf(*this, &LootEntry::appendLog);
}

}  // namespace velto::brevane::brevaner::data
