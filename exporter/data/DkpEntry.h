#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exporter/data/DataEntry.h"
#include "exporter/data/DkpEntryType.h"
#include "exporter/data/Formatting.h"

namespace velto::brevane::brevaner::data {

namespace detail {

// Calls `visit` with every name of a packed list (see PackedPlayers), in order, until it
// returns false; false when it did.
template <typename Visit>
bool whileNames(const std::string& packed, Visit&& visit) {
    std::size_t at = 0;
    while (at < packed.size()) {
        std::size_t length = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(packed[at++]);
            length |= static_cast<std::size_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        if (!visit(std::string_view(packed).substr(at, length))) {
            return false;
        }
        at += length;
    }
    return true;
}

// Calls `visit` with every name of a packed list, in order.
template <typename Visit>
void forEachName(const std::string& packed, Visit&& visit) {
    whileNames(packed, [&visit](std::string_view name) {
        visit(name);
        return true;
    });
}

}  // namespace detail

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
    // Calls `visit` with every player's name, in order, none of them copied.
    template <typename Visit>
    void forEachPlayer(Visit&& visit) const {
        detail::forEachName(players_.packed_, visit);
    }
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
