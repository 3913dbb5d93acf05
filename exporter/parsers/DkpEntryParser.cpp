#include "exporter/parsers/DkpEntryParser.h"

#include <tinyxml2.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "exporter/data/DkpEntry.h"
#include "exporter/parsers/FieldReading.h"
#include "exporter/parsers/NoteTaker.h"
#include "exporter/parsers/RecordWalk.h"
#include "exporter/parsers/Split.h"
#include "exporter/parsers/XmlTags.h"

namespace velto::brevane::brevaner::parsers {

namespace {

struct ValueGroup {
    std::int16_t value;
    data::PackedPlayers players;
};

// For each 16-bit value, one more than the index of its group in the history entry being read;
// zero for a value without a group. Reset after every entry, so it is made once per parse.
class GroupOfValue {
public:
    std::uint32_t& operator[](std::int16_t value) { return slots_[slot(value)]; }

    void reset(const std::vector<ValueGroup>& groups) {
        for (const auto& group : groups) {
            slots_[slot(group.value)] = 0;
        }
    }

private:
    static std::size_t slot(std::int16_t value) { return static_cast<std::size_t>(value + 32768); }

    std::vector<std::uint32_t> slots_ = std::vector<std::uint32_t>(65536, 0);
};

// Players grouped by value, the groups in the order in which their value first appears. Every
// value is converted before the first group is made.
std::vector<ValueGroup> groupByValue(const std::vector<std::string_view>& values,
                                     const std::vector<std::string_view>& players,
                                     const NumberField& field, GroupOfValue& groupOf) {
    std::vector<std::int16_t> converted;
    converted.reserve(values.size());
    for (const auto& text : values) {
        converted.push_back(toInt16Field(text, field));
    }
    std::vector<ValueGroup> groups;
    groups.reserve(converted.size());
    for (std::size_t i = 0; i < converted.size(); ++i) {
        std::uint32_t& group = groupOf[converted[i]];
        if (group == 0) {
            groups.push_back({converted[i], {}});
            group = static_cast<std::uint32_t>(groups.size());
        }
        groups[group - 1].players.add(players[i]);
    }
    groupOf.reset(groups);
    return groups;
}

// Joining a player list trims line breaks and blanks at its end, so only a break that is still
// inside the command line as built is refused. Only the list's own text can bring one in: the
// names of a translation come from lines already split at every line break.
void checkCommandLine(const data::DkpEntry& entry, bool listHoldsLineBreaks,
                      const tinyxml2::XMLNode& record) {
    if (!listHoldsLineBreaks) {
        return;
    }
    const std::string command = entry.toRaidBotCommand();
    checkNoLineBreak(std::string_view(command).substr(0, command.size() - 1), record, xml::players);
}

// An undo of the record holds the same players and every value negated.
void noteDeletion(const RecordElements& record, std::string_view playersText,
                  const std::vector<std::string_view>& values, NoteTaker& notes) {
    std::string contents(playersText);
    std::string negated(playersText);
    for (const auto& value : values) {
        contents += '\n' + dkpValueKey(value, false);
        negated += '\n' + dkpValueKey(value, true);
    }
    notes.noteDeletion(record, std::move(contents), std::move(negated));
}

void parseHistoryEntry(const tinyxml2::XMLNode& node, EntryList& entries, GroupOfValue& groupOf,
                       NoteTaker& notes) {
    const RecordElements record(node, {xml::players, xml::dkp, xml::reason},
                                NoteTaker::notedElements);
    data::RecordNotes& noted = notes.beginRecord(record);
    const std::string_view playersText = record.text(xml::players);
    const bool listHoldsLineBreaks = hasLineBreak(playersText);
    // Views into the document's texts and the model's names, both alive while the entry is read.
    std::vector<std::string_view> players;
    split(",", playersText, players, split_mode::plain);
    for (auto& name : players) {
        notes.translate(name, playersText);
    }
    notes.noteSameNames(players, playersText);

    const std::string_view dkpText = record.text(xml::dkp);
    if (notes.notesIdentities()) {
        notes.noteIdentity(record, record.optionalText(xml::reason), playersText, dkpText);
    }
    std::vector<std::string_view> values;
    split(",", dkpText, values, split_mode::merge_delimiters);
    if (notes.hasDeletionMarks(record)) {
        noteDeletion(record, playersText, values, notes);
    }

    // The reason is needed, and so required, only once a record is built; it is the same for
    // every record of the entry.
    std::optional<data::DkpEntryType> reason;
    const auto reasonOf = [&record, &reason, &notes] {
        if (!reason) {
            reason = notes.reasonOf(record.text(xml::reason));
        }
        return *reason;
    };
    const std::size_t before = entries.size();
    const NumberField valueField{"DKP value", xml::dkp, node};
    if (values.size() == 1) {
        const auto value = toInt16Field(dkpText, valueField);
        auto entry =
            std::make_unique<data::DkpEntry>(value, data::PackedPlayers(players), reasonOf());
        checkCommandLine(*entry, listHoldsLineBreaks, node);
        entries.push_back(std::move(entry));
    } else if (values.size() == players.size()) {
        for (auto& group : groupByValue(values, players, valueField, groupOf)) {
            auto entry =
                std::make_unique<data::DkpEntry>(group.value, std::move(group.players), reasonOf());
            checkCommandLine(*entry, listHoldsLineBreaks, node);
            entries.push_back(std::move(entry));
        }
    } else {
        // Any other number of values matches neither form: the entry gives no record.
        noted.leftOut = true;
        noted.values = values.size();
        noted.players = players.size();
    }
    noted.entries = entries.size() - before;
}

}  // namespace

data::History DkpEntryParser::parseHistory(const tinyxml2::XMLNode* node) {
    return readRecords(
        node, xml::historyEntry, data::HistoryKind::dkp, models_, choices_, reading_, [] {
            // Made once for each thread's run, not for each record.
            return [groupOf = GroupOfValue()](const tinyxml2::XMLNode& record, EntryList& entries,
                                              NoteTaker& notes) mutable {
                parseHistoryEntry(record, entries, groupOf, notes);
            };
        });
}

}  // namespace velto::brevane::brevaner::parsers
