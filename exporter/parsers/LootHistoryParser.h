#pragma once

#include "exporter/models/DataModels.h"
#include "exporter/parsers/IXmlParser.h"

namespace velto::brevane::brevaner::parsers {

// Turns the `lootentry` records of a loot history into loot entries, one per item won.
class LootHistoryParser final : public IXmlParser {
public:
    explicit LootHistoryParser(const models::DataModels& models) : models_(models) {}

    EntryList parseXml(const tinyxml2::XMLNode* node) override;

private:
    const models::DataModels& models_;
};

}  // namespace velto::brevane::brevaner::parsers
