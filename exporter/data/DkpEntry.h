#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exporter/data/DataEntry.h"
#include "exporter/data/DkpEntryType.h"
#include "exporter/data/Formatting.h"

namespace velto::brevane::brevaner::data {

// A player list as a DKP record keeps it, built a name at a time: the names packed into one
// text, each as its length (seven bits a byte, low bits first, the high bit set on every byte
// but the last) and then its bytes. A history gives records by the hundred thousand: one
// allocation for a whole list, and none for a single short name, keeps their memory and time
// close to the reader's own.
class PackedPlayers {
public:
    PackedPlayers() = default;
    explicit PackedPlayers(const std::vector<std::string>& names);
    explicit PackedPlayers(const std::vector<std::string_view>& names);

    void add(std::string_view name);

private:
    template <typename Names>
    void addAll(const Names& names);

    friend class DkpEntry;
    std::string packed_;
};

// DKP given to (or taken from) every listed player for one reason.
class DkpEntry final : public DataEntry {
public:
    DkpEntry() = default;
    DkpEntry(std::int16_t value, std::vector<std::string> players, DkpEntryType reason);
    DkpEntry(std::int16_t value, PackedPlayers players, DkpEntryType reason);

    std::string toRaidBotCommand() const override;
    std::string toLog() const override;

    // The same texts, appended to a buffer of many.
    void appendRaidBotCommand(TextBuffer& out) const;
    void appendLog(TextBuffer& out) const;

    std::int16_t value() const { return value_; }
    std::vector<std::string> players() const;
    // The players as the command line names them: joined with commas, and trailing commas and
    // blanks trimmed away.
    std::string playerList() const;
    // True when that list is empty, as every name is empty or blank; found without joining it.
    bool namesNoPlayer() const;
    DkpEntryType reason() const { return reason_; }

private:
    std::int16_t value_ = 0;
    PackedPlayers players_;
    DkpEntryType reason_ = DkpEntryType::unknown;
};

}  // namespace velto::brevane::brevaner::data
