/*
 * Collects the record nodes a walk covers and merges the histories that separate runs read into
 * one. recordNodes keeps the node that stopped it as the walk's end. joinRuns appends each run's
 * lists in run order and renumbers each run's untranslated names against one shared table.
 */
#include "exporter/parsers/RecordWalk.h"

#include <tinyxml2.h>

#include <iterator>

#include "exporter/data/TextMap.h"

namespace velto::brevane::brevaner::parsers {

RecordNodes recordNodes(const tinyxml2::XMLNode* first, const char* recordName) {
    RecordNodes walk;
    const tinyxml2::XMLNode* node = first;
    // The first node that fails the name test ends the walk, even when records follow it; `end`
    // keeps that node for the caller to note.
    for (; node != nullptr && hasValue(*node, recordName); node = node->NextSibling()) {
        walk.records.push_back(node);
    }
    walk.end = node;
    return walk;
}

void joinRuns(data::History& history, std::vector<data::History> runs) {
    std::size_t entries = 0;
    for (const auto& run : runs) {
        entries += run.entries.size();
    }
    // Only the entries are reserved up front; their total is known from the runs before any are
    // moved.
    history.entries.reserve(entries);
    data::TextMap<std::uint32_t> numberOf;
    for (auto& run : runs) {
        std::move(run.entries.begin(), run.entries.end(), std::back_inserter(history.entries));
        std::move(run.deletions.begin(), run.deletions.end(),
                  std::back_inserter(history.deletions));
        std::move(run.realmNames.begin(), run.realmNames.end(),
                  std::back_inserter(history.realmNames));
        std::move(run.sameNames.begin(), run.sameNames.end(),
                  std::back_inserter(history.sameNames));
        // The run's untranslated names by their numbers among all the runs' names, in place.
        std::vector<std::uint32_t> renumbered;
        renumbered.reserve(run.untranslatedNames.size());
        // A name already seen in an earlier run keeps that run's number: with run 0 holding {A, B}
        // and run 1 holding {B, C}, run 1's numbers 0 and 1 become 1 and 2.
        for (auto& name : run.untranslatedNames) {
            auto found = numberOf.find(name);
            if (found == numberOf.end()) {
                const auto number = static_cast<std::uint32_t>(history.untranslatedNames.size());
                history.untranslatedNames.push_back(name);
                found = numberOf.emplace(std::move(name), number).first;
            }
            renumbered.push_back(found->second);
        }
        for (auto& numbers : run.untranslatedIn) {
            for (auto& number : numbers) {
                number = renumbered[number];
            }
            history.untranslatedIn.push_back(std::move(numbers));
        }
        // Frees each run's leftover storage as soon as it is joined, not when all runs are done.
        run = {};
    }
}

}  // namespace velto::brevane::brevaner::parsers
