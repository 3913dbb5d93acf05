#include "exporter/data/DkpEntry.h"

#include <cstring>
#include <utility>

#include "exporter/data/CLocale.h"
#include "exporter/data/Formatting.h"

namespace velto::brevane::brevaner::data {

namespace {

// Joins the items with the delimiter after every one of them, then trims from the end every
// byte that is the delimiter's first byte or C-locale whitespace. The trim deliberately reaches
// past the last delimiter: trailing blank or empty names vanish with it.
std::string implodeVector(const std::vector<std::string>& items, const char* delimiter) {
    const std::size_t delimiterSize = std::strlen(delimiter);
    std::size_t size = 0;
    for (const auto& item : items) {
        size += item.size() + delimiterSize;
    }
    // Sized once and filled with plain copies: player lists are long and many.
    std::string text(size, '\0');
    char* out = text.data();
    for (const auto& item : items) {
        std::memcpy(out, item.data(), item.size());
        out += item.size();
        std::memcpy(out, delimiter, delimiterSize);
        out += delimiterSize;
    }
    const char first = delimiter[0];
    while (!text.empty() && (text.back() == first || isCWhitespace(text.back()))) {
        text.pop_back();
    }
    return text;
}

}  // namespace

DkpEntry::DkpEntry(std::int16_t value, std::vector<std::string> players, DkpEntryType reason)
    : value_(value), players_(std::move(players)), reason_(reason) {}

std::string DkpEntry::toRaidBotCommand() const {
    return formatText(FMT_COMPILE("!dkp [add] [{players}] [{value}] [-] [{reason}]\n"),
                      fmt::arg("players", implodeVector(players_, ",")), fmt::arg("value", value_),
                      fmt::arg("reason", velto::engine::core::toString(reason_)));
}

std::string DkpEntry::toLog() const {
    return formatText(
        FMT_COMPILE("Dkp entry:\nplayers - {players}\nvalue - {value}\nreason - {reason}\n"),
        fmt::arg("players", implodeVector(players_, ", ")), fmt::arg("value", value_),
        fmt::arg("reason", velto::engine::core::toString(reason_)));
}

}  // namespace velto::brevane::brevaner::data
