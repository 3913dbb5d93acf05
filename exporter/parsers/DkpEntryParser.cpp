#include "exporter/parsers/DkpEntryParser.h"

#include <tinyxml2.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "exporter/data/DkpEntry.h"
#include "exporter/parsers/FieldReading.h"
#include "exporter/parsers/Split.h"
#include "exporter/parsers/XmlTags.h"

namespace velto::brevane::brevaner::parsers {

namespace {

constexpr std::string_view valueField = "DKP value";

struct ValueGroup {
    std::int16_t value;
    std::vector<std::string> players;
};

// Players grouped by value, the groups in the order in which their value first appears.
std::vector<ValueGroup> groupByValue(const std::vector<std::string>& values,
                                     std::vector<std::string>& players) {
    std::vector<std::int16_t> converted;
    converted.reserve(values.size());
    for (const auto& text : values) {
        converted.push_back(toInt16Field(text, valueField));
    }
    std::vector<ValueGroup> groups;
    std::unordered_map<std::int16_t, std::size_t> groupOfValue;
    for (std::size_t i = 0; i < converted.size(); ++i) {
        const auto [found, isNew] = groupOfValue.try_emplace(converted[i], groups.size());
        if (isNew) {
            groups.push_back({converted[i], {}});
        }
        groups[found->second].players.push_back(std::move(players[i]));
    }
    return groups;
}

}  // namespace

EntryList DkpEntryParser::parseXml(const tinyxml2::XMLNode* node) {
    EntryList entries;
    // The walk ends at the first node that is not a history entry, whatever follows it.
    for (; node != nullptr && hasValue(*node, xml::historyEntry); node = node->NextSibling()) {
        parseHistoryEntry(*node, entries);
    }
    return entries;
}

void DkpEntryParser::parseHistoryEntry(const tinyxml2::XMLNode& record, EntryList& entries) const {
    std::vector<std::string> names;
    split(",", childText(record, xml::players), names, split_mode::plain);
    std::vector<std::string> players;
    players.reserve(names.size());
    for (auto& name : names) {
        players.push_back(models::translateName(std::move(name), models_));
    }

    const std::string dkpText = childText(record, xml::dkp);
    std::vector<std::string> values;
    split(",", dkpText, values, split_mode::merge_delimiters);

    if (values.size() == 1) {
        const auto value = toInt16Field(dkpText, valueField);
        const auto reason = data::toDkpEntryType(childText(record, xml::reason));
        entries.push_back(std::make_unique<data::DkpEntry>(value, std::move(players), reason));
    } else if (values.size() == players.size()) {
        for (auto& group : groupByValue(values, players)) {
            const auto reason = data::toDkpEntryType(childText(record, xml::reason));
            entries.push_back(
                std::make_unique<data::DkpEntry>(group.value, std::move(group.players), reason));
        }
    }
    // Any other number of values matches neither form: the entry gives no record.
}

}  // namespace velto::brevane::brevaner::parsers
