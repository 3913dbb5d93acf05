/*
 * Turns each loot record of a history into a LootEntry. parseHistory gives readRecords the record
 * tag, the loot kind, the models, the choices, the reading settings and a factory that returns
 * readLootEntry. readLootEntry gathers the record's elements in one pass and opens its notes. It
 * then parses the item number, timestamp and cost, translates the player name and refuses line
 * breaks in the player and item names. Before it appends the entry, it records a deletion or an
 * identity when the NoteTaker asks for one.
 */
#include "exporter/parsers/LootHistoryParser.h"

#include <fmt/format.h>
#include <tinyxml2.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "exporter/data/LootEntry.h"
#include "exporter/parsers/FieldReading.h"
#include "exporter/parsers/NoteTaker.h"
#include "exporter/parsers/RecordWalk.h"
#include "exporter/parsers/XmlTags.h"

namespace velto::brevane::brevaner::parsers {

namespace {

void readLootEntry(const tinyxml2::XMLNode& node, EntryList& entries, NoteTaker& notes) {
    const RecordElements record(node,
                                {xml::itemNumberName, xml::costName, xml::playerName,
                                 xml::itemNameName, xml::zoneName, xml::bossName},
                                NoteTaker::notedElements);
    data::RecordNotes& noted = notes.beginRecord(record);
    // Read in this order, so that of several bad numbers the first is the one reported.
    const auto itemId = toUint32Field(record.text(xml::itemNumberName),
                                      {"Loot item number", xml::itemNumberName, node});
    const auto timestamp = toInt64BitsField(record.text(xml::timestampName),
                                            {"Loot timestamp", xml::timestampName, node});
    const auto cost = toInt16Field(record.text(xml::costName), {"Loot cost", xml::costName, node});
    // Set only after all three numbers have parsed, so a record that throws on a number leaves its
    // count unset.
    noted.entries = 1;
    const std::string_view playerText = record.text(xml::playerName);
    if (notes.notesIdentities()) {
        // The identity is built from the raw texts, before the player name is translated.
        notes.noteIdentity(record, playerText, record.text(xml::itemNumberName),
                           record.text(xml::costName));
    }
    std::string_view playerName = playerText;
    notes.translate(playerName);
    // translate may point the view at a string held by the models, so the entry gets its own copy.
    std::string player(playerName);
    std::string itemName(record.text(xml::itemNameName));
    // The translated name is checked, because that is the name the entry carries.
    checkNoLineBreak(player, node, xml::playerName);
    checkNoLineBreak(itemName, node, xml::itemNameName);
    if (notes.hasDeletionMarks(record)) {
        // An undo of the record gives the same item to the same player at the cost negated.
        notes.noteDeletion(record, fmt::format("{}\n{}\n{}", playerText, itemName, cost),
                           fmt::format("{}\n{}\n{}", playerText, itemName, -cost));
    }
    std::string zone(record.text(xml::zoneName));
    std::string boss(record.text(xml::bossName));
    entries.push_back(std::make_unique<data::LootEntry>(std::move(player), std::move(itemName),
                                                        itemId, std::move(zone), std::move(boss),
                                                        timestamp, cost));
}

}  // namespace

data::History LootHistoryParser::parseHistory(const tinyxml2::XMLNode* node) {
    return readRecords(node, xml::lootEntryName, data::HistoryKind::loot, models_, choices_,
                       reading_, [] { return readLootEntry; });
}

}  // namespace velto::brevane::brevaner::parsers
