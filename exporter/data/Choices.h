#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace velto::brevane::brevaner::data {

// The officer's choices that are on or off. Each is one row of the choices' table
// (review/ChoiceTable.h), which gives its names in every face.
enum class Choice : std::uint8_t {
    // Leave out every record deleted in game together with its undo, when both are kept.
    skipDeleted,
    // Read the add-on's texts in the game's language as the three reasons the bot knows.
    translateReasons,
    // Look a name of another realm, `Name-Realm`, up as `Name` when the names translation has
    // no line for the whole name.
    stripRealms,
    // Leave out the lines that name no player.
    skipEmpty,
    // Read a history that the reader refuses for a '<' the add-on left in a text as if that
    // text were escaped.
    repairText,
    // Leave out every record that was copied before (as a copy log or an earlier export says),
    // those changed since included. On unless the officer turns it off.
    leaveOutCopied,
};

inline constexpr std::size_t choiceCount = 6;

// A set of choices, one bit each.
class ChoiceSet {
public:
    constexpr ChoiceSet() = default;
    constexpr explicit ChoiceSet(std::uint32_t bits) : bits_(bits) {}

    constexpr bool has(Choice choice) const { return (bits_ & bitOf(choice)) != 0; }
    constexpr void set(Choice choice, bool on = true) {
        bits_ = on ? bits_ | bitOf(choice) : bits_ & ~bitOf(choice);
    }
    constexpr std::uint32_t bits() const { return bits_; }
    constexpr bool empty() const { return bits_ == 0; }

    constexpr bool operator==(const ChoiceSet&) const = default;

    // Every set of choices there is, by its bits: 0 to allSets - 1.
    static constexpr std::uint32_t allSets = 1u << choiceCount;

private:
    static constexpr std::uint32_t bitOf(Choice choice) {
        return 1u << static_cast<unsigned>(choice);
    }

    std::uint32_t bits_ = 0;
};

// The records of a history to keep by their time, in Unix seconds: with a time, those whose
// timestamp is at or after it and those that have none (never dropped unseen); without one,
// every record.
using Since = std::optional<std::int64_t>;

// The choices an officer has made before making any: only leaving out what was copied before,
// which changes nothing where nothing was.
inline constexpr ChoiceSet defaultChoices{1u << static_cast<unsigned>(Choice::leaveOutCopied)};

// What the officer chose: how to read a history, which of its records to keep, which mends.
// Without any choice a file reads as it always has.
struct Choices {
    Since since;
    ChoiceSet chosen = defaultChoices;

    bool has(Choice choice) const { return chosen.has(choice); }

    bool operator==(const Choices&) const = default;
};

}  // namespace velto::brevane::brevaner::data
