#pragma once

#include "exporter/data/Choices.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/IXmlParser.h"
#include "exporter/parsers/Reading.h"

namespace velto::brevane::brevaner::parsers {

// Turns the `historyentry` records of a DKP history into DKP entries: one per record, or one
// per distinct value when every player has a value of their own.
class DkpEntryParser final : public IXmlParser {
public:
    explicit DkpEntryParser(const models::DataModels& models, data::Choices choices = {},
                            Reading reading = {})
        : models_(models), choices_(choices), reading_(reading) {}

    data::History parseHistory(const tinyxml2::XMLNode* node) override;

private:
    const models::DataModels& models_;
    data::Choices choices_;
    Reading reading_;
};

}  // namespace velto::brevane::brevaner::parsers
