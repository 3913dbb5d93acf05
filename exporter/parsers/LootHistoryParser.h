#pragma once

#include "exporter/data/Choices.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/IXmlParser.h"

namespace velto::brevane::brevaner::parsers {

// Turns the `lootentry` records of a loot history into loot entries, one per item won.
class LootHistoryParser final : public IXmlParser {
public:
    // `threads`: how many may read the records of a large history at once.
    explicit LootHistoryParser(const models::DataModels& models, data::Choices choices = {},
                               unsigned threads = 1)
        : models_(models), choices_(choices), threads_(threads) {}

    data::History parseHistory(const tinyxml2::XMLNode* node) override;

private:
    const models::DataModels& models_;
    data::Choices choices_;
    unsigned threads_;
};

}  // namespace velto::brevane::brevaner::parsers
