#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exporter/data/DataEntry.h"
#include "exporter/data/DkpEntryType.h"

namespace velto::brevane::brevaner::data {

// DKP given to (or taken from) every listed player for one reason.
class DkpEntry final : public DataEntry {
public:
    DkpEntry() = default;
    DkpEntry(std::int16_t value, std::vector<std::string> players, DkpEntryType reason);

    std::string toRaidBotCommand() const override;
    std::string toLog() const override;

    std::int16_t value() const { return value_; }
    const std::vector<std::string>& players() const { return players_; }
    DkpEntryType reason() const { return reason_; }

private:
    std::int16_t value_ = 0;
    std::vector<std::string> players_;
    DkpEntryType reason_ = DkpEntryType::unknown;
};

}  // namespace velto::brevane::brevaner::data
