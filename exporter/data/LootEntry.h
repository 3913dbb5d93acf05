#pragma once

#include <cstdint>
#include <string>

#include "exporter/data/DataEntry.h"
#include "exporter/data/Formatting.h"

namespace velto::brevane::brevaner::data {

// One item won by one player. Zone, boss and timestamp are kept but shown in neither text.
class LootEntry final : public DataEntry {
public:
    LootEntry() = default;
    LootEntry(std::string player, std::string itemName, std::uint32_t itemId, std::string zone,
              std::string boss, std::int64_t timestamp, std::int16_t cost);

    std::string toRaidBotCommand() const override;
    std::string toLog() const override;

    // The same texts, appended to a buffer of many.
    void appendRaidBotCommand(TextBuffer& out) const;
    void appendLog(TextBuffer& out) const;

    const std::string& player() const { return player_; }
    const std::string& itemName() const { return itemName_; }
    std::uint32_t itemId() const { return itemId_; }
    const std::string& zone() const { return zone_; }
    const std::string& boss() const { return boss_; }
    std::int64_t timestamp() const { return timestamp_; }
    std::int16_t cost() const { return cost_; }

private:
    std::string player_;
    std::string itemName_;
    std::uint32_t itemId_ = 0;
    std::string zone_;
    std::string boss_;
    std::int64_t timestamp_ = 0;
    std::int16_t cost_ = 0;
};

}  // namespace velto::brevane::brevaner::data
