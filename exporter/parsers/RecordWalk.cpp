#include "exporter/parsers/RecordWalk.h"

#include <tinyxml2.h>

#include <iterator>

#include "exporter/data/TextMap.h"

namespace velto::brevane::brevaner::parsers {

RecordNodes recordNodes(const tinyxml2::XMLNode* first, const char* recordName) {
    RecordNodes walk;
    const tinyxml2::XMLNode* node = first;
    for (; node != nullptr && hasValue(*node, recordName); node = node->NextSibling()) {
        walk.records.push_back(node);
    }
    walk.end = node;
    return walk;
}

data::History joinRuns(std::vector<data::History> runs) {
    data::History joined;
    std::size_t entries = 0;
    std::size_t records = 0;
    for (const auto& run : runs) {
        entries += run.entries.size();
        records += run.notes.size();
    }
    joined.entries.reserve(entries);
    joined.notes.reserve(records);
    data::TextMap<std::uint32_t> numberOf;
    for (auto& run : runs) {
        const std::size_t offset = joined.notes.size();
        std::move(run.entries.begin(), run.entries.end(), std::back_inserter(joined.entries));
        joined.notes.insert(joined.notes.end(), run.notes.begin(), run.notes.end());
        for (auto& mark : run.deletions) {
            mark.record += offset;
            joined.deletions.push_back(std::move(mark));
        }
        for (auto& name : run.realmNames) {
            name.record += offset;
            joined.realmNames.push_back(std::move(name));
        }
        // The run's untranslated names by their numbers among all the runs' names.
        std::vector<std::uint32_t> renumbered;
        renumbered.reserve(run.untranslatedNames.size());
        for (auto& name : run.untranslatedNames) {
            auto found = numberOf.find(name);
            if (found == numberOf.end()) {
                const auto number = static_cast<std::uint32_t>(joined.untranslatedNames.size());
                joined.untranslatedNames.push_back(name);
                found = numberOf.emplace(std::move(name), number).first;
            }
            renumbered.push_back(found->second);
        }
        for (const auto number : run.untranslatedIn) {
            joined.untranslatedIn.push_back(renumbered[number]);
        }
    }
    return joined;
}

}  // namespace velto::brevane::brevaner::parsers
