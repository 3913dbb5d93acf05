/*
 * Collects notes about a history while its records are read. beginRecord takes the next slot of
 * notes_ and fills in the record's line and timestamp. The other methods, called while a record is
 * read, add to that record's notes or to the history's lists: realm-suffixed names, names repeated
 * within a record, untranslated names, deletions and identities. translate maps in-game names to
 * Discord names through the models' translation, and it tries the part before a realm dash when
 * the whole name is not found. dkpValueKey gives the key of a DKP value and of its negation.
 */
#include "exporter/parsers/NoteTaker.h"

#include <fmt/format.h>
#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "exporter/data/AddonReasons.h"
#include "exporter/parsers/FieldReading.h"
#include "exporter/parsers/Split.h"
#include "exporter/parsers/XmlTags.h"

namespace velto::brevane::brevaner::parsers {

data::RecordNotes& NoteTaker::beginRecord(const RecordElements& record) {
    // next_ moves on once per record, so each record gets its own slot in notes_.
    data::RecordNotes& noted = notes_[next_++];
    noted.line = static_cast<std::uint32_t>(record.record().GetLineNum());
    // A missing, unparseable or overflowing timestamp leaves no timestamp.
    noted.timestamp = readInt64Bits(record.optionalText(xml::timestampName));
    return noted;
}

void NoteTaker::translate(std::string_view& name, std::string_view recordPlayers) {
    // With no translation loaded, names are left as they are and nothing is noted.
    if (!models_.nameTranslations) {
        return;
    }
    const std::uint64_t hash = models::nameHash(name);
    if (const std::string* discordName = models::findDiscordName(name, hash, models_)) {
        name = *discordName;
        return;
    }
    // An empty name that the translation does not know is never noted as untranslated.
    if (name.empty()) {
        return;
    }
    // A character name holds no dash, a realm may: the name is what stands before the first.
    const std::size_t dash = name.find('-');
    // A name that begins with a dash is not split; "Name-Realm" is looked up as "Name".
    if (dash != std::string_view::npos && dash > 0) {
        const std::string_view shortName = name.substr(0, dash);
        if (const std::string* discordName = models::findDiscordName(shortName, models_)) {
            // Two characters of one name on two realms, in one record: only one of them is
            // the translation's.
            const bool alongside = recordNames(recordPlayers, shortName);
            history_.realmNames.push_back(
                {currentRecord(), std::string(name), std::string(shortName), alongside});
            // Unless the realms are stripped and the short name is alone in the record, the full
            // name goes on as untranslated, while the realm name stays noted.
            if (choices_.has(data::Choice::stripRealms) && !alongside) {
                name = *discordName;
                return;
            }
        }
    }
    noteUntranslated(name, hash);
}

bool NoteTaker::recordNames(std::string_view recordPlayers, std::string_view name) {
    // The set is rebuilt only when the record changes, so several lookups in one record split its
    // list once.
    if (namesOfRecord_ != currentRecord()) {
        namesOfRecord_ = currentRecord();
        recordNames_.clear();
        // The loop runs up to and including the end, so "a,b," gives "a", "b" and "", and an empty
        // list gives one empty name.
        for (std::size_t at = 0; at <= recordPlayers.size();) {
            const std::size_t comma = std::min(recordPlayers.find(',', at), recordPlayers.size());
            recordNames_.insert(recordPlayers.substr(at, comma - at));
            at = comma + 1;
        }
    }
    return recordNames_.count(name) > 0;
}

void NoteTaker::noteSameNames(const std::vector<std::string_view>& players,
                              std::string_view recordPlayers) {
    // Most records name each player once: a small table of the names' hashes tells so without
    // comparing them pair by pair.
    constexpr std::size_t slots = 64;
    if (players.size() < 2) {
        return;
    }
    std::array<std::uint64_t, slots> hashes{};
    std::array<std::uint8_t, slots> firstAt{};
    std::vector<std::size_t> twice;  // the players whose name an earlier player has
    // At most 32 names in 64 slots keep the table half full, so every probe finds a match or an
    // empty slot.
    const bool tableHolds = players.size() <= slots / 2;
    // A raid's list is short; a list of thousands (a guild-wide award) is looked up in a set.
    std::unordered_set<std::string_view> seen;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const std::string_view name = players[i];
        // Blank names are never counted as repeats.
        if (name.find_first_not_of(" \t") == std::string_view::npos) {
            continue;
        }
        if (!tableHolds) {
            if (!seen.insert(name).second) {
                twice.push_back(i);
            }
            continue;
        }
        // The low bit is set so that no hash is 0, which marks an empty slot.
        const std::uint64_t hash = models::nameHash(name) | 1;
        for (std::size_t slot = hash % slots;; slot = (slot + 1) % slots) {
            if (hashes[slot] == 0) {
                hashes[slot] = hash;
                firstAt[slot] = static_cast<std::uint8_t>(i);
                break;
            }
            // Equal hashes are confirmed by comparing the text.
            if (hashes[slot] == hash && players[firstAt[slot]] == name) {
                twice.push_back(i);
                break;
            }
        }
    }
    if (twice.empty()) {
        return;
    }
    std::vector<std::string_view> inGame;
    // Players and in-game names are paired by position, and only up to the shorter list.
    split(",", recordPlayers, inGame, split_mode::plain);
    // Each name once, in order of its first place in the list, with every in-game name that
    // gave it.
    constexpr std::size_t unnoted = std::numeric_limits<std::size_t>::max();
    std::unordered_map<std::string_view, std::size_t> noteOf;
    for (const std::size_t at : twice) {
        // A name repeated three times is still a single key.
        noteOf.emplace(players[at], unnoted);
    }
    for (std::size_t i = 0; i < players.size() && i < inGame.size(); ++i) {
        const auto found = noteOf.find(players[i]);
        if (found == noteOf.end()) {
            continue;
        }
        // Players [A, B, A] with in-game names [x, y, z] give twice = {2}, then one note for A
        // holding x and z, because the first A is matched in this loop too.
        if (found->second == unnoted) {
            found->second = history_.sameNames.size();
            history_.sameNames.push_back({currentRecord(), std::string(players[i]), {}});
        }
        history_.sameNames[found->second].inGameNames.emplace_back(inGame[i]);
    }
}

void NoteTaker::noteUntranslated(std::string_view name, std::uint64_t hash) {
    // Each distinct name gets one number, in order of first sight; the name is stored once, while
    // each occurrence is listed and counted.
    std::size_t number = untranslatedNumber_.positionOf(name, hash);
    if (number == models::KeyIndex::npos) {
        auto& names = history_.untranslatedNames;
        number = names.size();
        names.emplace_back(name);
        untranslatedNumber_.add(name, hash, number);
    }
    history_.untranslatedIn.back().push_back(static_cast<std::uint32_t>(number));
    ++notes_[currentRecord()].untranslatedCount;
}

data::DkpEntryType NoteTaker::reasonOf(std::string_view text) {
    // A type known by its own name comes first; otherwise a reason number of 0 means the text is
    // no add-on reason.
    const data::DkpEntryType type = data::toDkpEntryType(std::string(text));
    if (type != data::DkpEntryType::unknown) {
        return type;
    }
    const std::uint8_t number = data::addonReasonNumber(text);
    if (number == 0) {
        return type;
    }
    notes_[currentRecord()].addonReason = number;
    // The add-on reason is noted either way; its type replaces unknown only when the
    // translateReasons choice is set, and the table is indexed from 0 while reason numbers start
    // at 1.
    return choices_.has(data::Choice::translateReasons) ? data::addonReasons[number - 1u].type
                                                        : type;
}

bool NoteTaker::hasDeletionMarks(const RecordElements& record) const {
    return !record.optionalText(xml::deletes).empty() ||
           !record.optionalText(xml::deletedBy).empty();
}

void NoteTaker::noteDeletion(const RecordElements& record, std::string contents,
                             std::string negatedContents) {
    history_.deletions.push_back({currentRecord(), std::string(record.optionalText(xml::deletes)),
                                  std::string(record.optionalText(xml::deletedBy)),
                                  std::move(contents), std::move(negatedContents)});
}

void NoteTaker::noteIdentity(const RecordElements& record, std::string_view first,
                             std::string_view second, std::string_view values) {
    const std::string_view time = record.optionalText(xml::timestampName);
    // A null identities_ means identities are not being collected.
    if (identities_ == nullptr || time.empty()) {
        return;  // no time, no identity
    }
    (*identities_)[currentRecord()] = {std::string(time), std::string(first), std::string(second),
                                       std::string(values)};
}

void NoteTaker::endWalk(const tinyxml2::XMLNode* node, const char* recordName) {
    if (node == nullptr) {
        return;
    }
    // The walk stopped at node; if any later sibling is another record of the same name, the line
    // of node is kept as where reading stopped.
    for (const tinyxml2::XMLNode* after = node->NextSibling(); after != nullptr;
         after = after->NextSibling()) {
        if (hasValue(*after, recordName)) {
            history_.stoppedAt = static_cast<std::uint32_t>(node->GetLineNum());
            return;
        }
    }
}

std::string dkpValueKey(std::string_view text, bool negated) {
    const std::optional<std::int64_t> value = readInt64Bits(text);
    // The smallest 64-bit value has no negation, so it gets the same kind of key as a text that is
    // no number.
    if (!value || *value == std::numeric_limits<std::int64_t>::min()) {
        return fmt::format("?{}", text);  // no number an undo could negate: only itself
    }
    // A percentage keys as its number followed by "%" and ignores negated: "10%" gives "10%".
    if (!text.empty() && text.back() == '%') {
        return fmt::format("{}%", *value);
    }
    // "50" gives "50", or "-50" when negated.
    return fmt::format("{}", negated ? -*value : *value);
}

}  // namespace velto::brevane::brevaner::parsers
