#pragma once

#include "exporter/data/Choices.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/IXmlParser.h"
#include "exporter/parsers/Reading.h"

namespace velto::brevane::brevaner::parsers {

// Turns the `lootentry` records of a loot history into loot entries, one per item won.
class LootHistoryParser final : public IXmlParser {
public:
    explicit LootHistoryParser(const models::DataModels& models, data::Choices choices = {},
                               Reading reading = {})
        : models_(models), choices_(choices), reading_(reading) {}

    data::History parseHistory(const tinyxml2::XMLNode* node) override;

private:
    const models::DataModels& models_;
    data::Choices choices_;
    Reading reading_;
};

}  // namespace velto::brevane::brevaner::parsers
