#pragma once

#include "exporter/data/Choices.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/IXmlParser.h"

namespace velto::brevane::brevaner::parsers {

// Turns the `historyentry` records of a DKP history into DKP entries: one per record, or one
// per distinct value when every player has a value of their own.
class DkpEntryParser final : public IXmlParser {
public:
    // `threads`: how many may read the records of a large history at once.
    explicit DkpEntryParser(const models::DataModels& models, data::Choices choices = {},
                            unsigned threads = 1)
        : models_(models), choices_(choices), threads_(threads) {}

    data::History parseHistory(const tinyxml2::XMLNode* node) override;

private:
    const models::DataModels& models_;
    data::Choices choices_;
    unsigned threads_;
};

}  // namespace velto::brevane::brevaner::parsers
