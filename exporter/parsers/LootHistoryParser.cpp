#include "exporter/parsers/LootHistoryParser.h"

#include <tinyxml2.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "exporter/data/LootEntry.h"
#include "exporter/parsers/FieldReading.h"
#include "exporter/parsers/XmlTags.h"

namespace velto::brevane::brevaner::parsers {

EntryList LootHistoryParser::parseXml(const tinyxml2::XMLNode* node) {
    EntryList entries;
    if (sources_ != nullptr) {
        reserveSources(*sources_, node, xml::lootEntryName);
    }
    for (; node != nullptr && hasValue(*node, xml::lootEntryName); node = node->NextSibling()) {
        const tinyxml2::XMLNode& record = *node;
        // Read in this order, so that of several bad numbers the first is the one reported.
        const auto itemId = toUint32Field(childText(record, xml::itemNumberName),
                                          {"Loot item number", xml::itemNumberName, record});
        const auto timestamp = toInt64BitsField(childText(record, xml::timestampName),
                                                {"Loot timestamp", xml::timestampName, record});
        const auto cost =
            toInt16Field(childText(record, xml::costName), {"Loot cost", xml::costName, record});
        data::RecordSource* source = nullptr;
        if (sources_ != nullptr) {
            source = &sources_->emplace_back();
            source->line = static_cast<std::uint32_t>(record.GetLineNum());
            source->timestamp = timestamp;
            source->entries = 1;
        }
        std::string_view playerName = childText(record, xml::playerName);
        translateInPlace(playerName, models_, source);
        std::string player(playerName);
        std::string itemName(childText(record, xml::itemNameName));
        checkNoLineBreak(player, record, xml::playerName);
        checkNoLineBreak(itemName, record, xml::itemNameName);
        std::string zone(childText(record, xml::zoneName));
        std::string boss(childText(record, xml::bossName));
        entries.push_back(std::make_unique<data::LootEntry>(std::move(player), std::move(itemName),
                                                            itemId, std::move(zone),
                                                            std::move(boss), timestamp, cost));
    }
    return entries;
}

}  // namespace velto::brevane::brevaner::parsers
