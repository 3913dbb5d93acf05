#include "exporter/data/DkpEntry.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>
#include <utility>

#include "exporter/data/CLocale.h"
#include "exporter/data/Formatting.h"

namespace velto::brevane::brevaner::data {

namespace {

void appendLength(std::string& packed, std::size_t length) {
    while (length >= 0x80) {
        packed += static_cast<char>((length & 0x7F) | 0x80);
        length >>= 7;
    }
    packed += static_cast<char>(length);
}

std::size_t lengthSize(std::size_t length) {
    std::size_t size = 1;
    for (; length >= 0x80; length >>= 7) {
        ++size;
    }
    return size;
}

// The players of a packed list joined as a text shows them: the names with the delimiter after
// every one of them, then trimmed from the end of every byte that is the delimiter's first byte
// or C-locale whitespace. The trim deliberately reaches past the last delimiter: trailing blank
// or empty names vanish with it.
struct JoinedNames {
    const std::string& packed;
    std::string_view delimiter;

    // Into any of {fmt}'s buffers: the one a text is being formatted into, among them.
    void appendTo(fmt::detail::buffer<char>& out) const {
        const std::size_t start = out.size();
        std::size_t size = 0;
        detail::forEachName(packed,
                            [&](std::string_view name) { size += name.size() + delimiter.size(); });
        // Sized once and filled with plain copies: player lists are long and many.
        out.try_resize(start + size);
        char* at = out.data() + start;
        detail::forEachName(packed, [&](std::string_view name) {
            std::memcpy(at, name.data(), name.size());
            at += name.size();
            std::memcpy(at, delimiter.data(), delimiter.size());
            at += delimiter.size();
        });
        std::size_t end = start + size;
        while (end > start && (out[end - 1] == delimiter[0] || isCWhitespace(out[end - 1]))) {
            --end;
        }
        out.try_resize(end);
    }
};

std::string implodeVector(const std::string& items, std::string_view delimiter) {
    TextBuffer text;
    JoinedNames{items, delimiter}.appendTo(text);
    return fmt::to_string(text);
}

}  // namespace

}  // namespace velto::brevane::brevaner::data

template <>
struct fmt::formatter<velto::brevane::brevaner::data::JoinedNames> {
    constexpr auto parse(format_parse_context& context) { return context.begin(); }

    // Written straight into the buffer the text is formatted into, then trimmed there.
    auto format(const velto::brevane::brevaner::data::JoinedNames& names,
                format_context& context) const {
        names.appendTo(fmt::detail::get_container(context.out()));
        return context.out();
    }
};

namespace velto::brevane::brevaner::data {

PackedPlayers::PackedPlayers(const std::vector<std::string>& names) {
    addAll(names);
}

PackedPlayers::PackedPlayers(const std::vector<std::string_view>& names) {
    addAll(names);
}

template <typename Names>
void PackedPlayers::addAll(const Names& names) {
    std::size_t size = packed_.size();
    for (const auto& name : names) {
        size += lengthSize(name.size()) + name.size();
    }
    packed_.reserve(size);
    for (const auto& name : names) {
        add(name);
    }
}

void PackedPlayers::add(std::string_view name) {
    appendLength(packed_, name.size());
    packed_ += name;
}

DkpEntry::DkpEntry(std::int16_t value, std::vector<std::string> players, DkpEntryType reason)
    : DkpEntry(value, PackedPlayers(players), reason) {}

DkpEntry::DkpEntry(std::int16_t value, PackedPlayers players, DkpEntryType reason)
    : value_(value), players_(std::move(players)), reason_(reason) {}

std::vector<std::string> DkpEntry::players() const {
    std::vector<std::string> names;
    detail::forEachName(players_.packed_,
                        [&names](std::string_view name) { names.emplace_back(name); });
    return names;
}

std::string DkpEntry::playerList() const {
    return implodeVector(players_.packed_, ",");
}

bool DkpEntry::namesNoPlayer() const {
    // Names hold no comma, so a byte that is no blank survives the trim of the joined list.
    return detail::whileNames(players_.packed_, [](std::string_view name) {
        for (const char c : name) {
            if (!isCWhitespace(c)) {
                return false;
            }
        }
        return true;
    });
}

void DkpEntry::appendRaidBotCommand(TextBuffer& out) const {
    using namespace fmt::literals;
    appendFormatted(out, FMT_COMPILE("!dkp [add] [{players}] [{value}] [-] [{reason}]\n"),
                    "players"_a = JoinedNames{players_.packed_, ","}, "value"_a = value_,
                    "reason"_a = reasonText(reason_));
}

void DkpEntry::appendLog(TextBuffer& out) const {
    using namespace fmt::literals;
    appendFormatted(
        out, FMT_COMPILE("Dkp entry:\nplayers - {players}\nvalue - {value}\nreason - {reason}\n"),
        "players"_a = JoinedNames{players_.packed_, ", "}, "value"_a = value_,
        "reason"_a = reasonText(reason_));
}

std::string DkpEntry::toRaidBotCommand() const {
    return textOf(*this, &DkpEntry::appendRaidBotCommand);
}

std::string DkpEntry::toLog() const {
    return textOf(*this, &DkpEntry::appendLog);
}

}  // namespace velto::brevane::brevaner::data
