#pragma once

#include "exporter/data/RecordSources.h"
#include "exporter/models/DataModels.h"
#include "exporter/parsers/IXmlParser.h"

namespace velto::brevane::brevaner::parsers {

// Turns the `historyentry` records of a DKP history into DKP entries: one per record, or one
// per distinct value when every player has a value of their own.
class DkpEntryParser final : public IXmlParser {
public:
    // With `sources`, where each record came from is noted there too.
    explicit DkpEntryParser(const models::DataModels& models,
                            data::RecordSources* sources = nullptr)
        : models_(models), sources_(sources) {}

    EntryList parseXml(const tinyxml2::XMLNode* node) override;

private:
    const models::DataModels& models_;
    data::RecordSources* sources_;
};

}  // namespace velto::brevane::brevaner::parsers
