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
#include "exporter/parsers/XmlTags.h"

namespace velto::brevane::brevaner::parsers {

data::History LootHistoryParser::parseHistory(const tinyxml2::XMLNode* node) {
    data::History history;
    history.kind = data::HistoryKind::loot;
    NoteTaker notes(models_, choices_, history);
    notes.reserve(node, xml::lootEntryName);
    for (; node != nullptr && hasValue(*node, xml::lootEntryName); node = node->NextSibling()) {
        const tinyxml2::XMLNode& record = *node;
        data::RecordNotes& noted = notes.beginRecord(record);
        // Read in this order, so that of several bad numbers the first is the one reported.
        const auto itemId = toUint32Field(childText(record, xml::itemNumberName),
                                          {"Loot item number", xml::itemNumberName, record});
        const auto timestamp = toInt64BitsField(childText(record, xml::timestampName),
                                                {"Loot timestamp", xml::timestampName, record});
        const auto cost =
            toInt16Field(childText(record, xml::costName), {"Loot cost", xml::costName, record});
        noted.entries = 1;
        const std::string_view playerText = childText(record, xml::playerName);
        std::string_view playerName = playerText;
        notes.translate(playerName);
        std::string player(playerName);
        std::string itemName(childText(record, xml::itemNameName));
        checkNoLineBreak(player, record, xml::playerName);
        checkNoLineBreak(itemName, record, xml::itemNameName);
        if (notes.hasDeletionMarks(record)) {
            // An undo of the record gives the same item to the same player at the cost negated.
            notes.noteDeletion(record, fmt::format("{}\n{}\n{}", playerText, itemName, cost),
                               fmt::format("{}\n{}\n{}", playerText, itemName, -cost));
        }
        std::string zone(childText(record, xml::zoneName));
        std::string boss(childText(record, xml::bossName));
        history.entries.push_back(
            std::make_unique<data::LootEntry>(std::move(player), std::move(itemName), itemId,
                                              std::move(zone), std::move(boss), timestamp, cost));
    }
    notes.endWalk(node, xml::lootEntryName);
    return history;
}

}  // namespace velto::brevane::brevaner::parsers
