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

std::string LootEntry::toRaidBotCommand() const {
    return formatText(FMT_COMPILE("!dkp [add] [{player}] [{cost}] [{itemId}] [{itemName}]\n"),
                      fmt::arg("player", player_), fmt::arg("cost", cost_),
                      fmt::arg("itemId", itemId_), fmt::arg("itemName", itemName_));
}

std::string LootEntry::toLog() const {
    return formatText(
        FMT_COMPILE("Loot entry:\nplayer - {player}\ncost - {cost}\nitem id - {itemId}\n"
                    "item name - {itemName}\n"),
        fmt::arg("player", player_), fmt::arg("cost", cost_), fmt::arg("itemId", itemId_),
        fmt::arg("itemName", itemName_));
}

}  // namespace velto::brevane::brevaner::data
