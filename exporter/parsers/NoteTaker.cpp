#include "exporter/parsers/NoteTaker.h"

#include <fmt/format.h>
#include <tinyxml2.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "exporter/data/AddonReasons.h"
#include "exporter/parsers/FieldReading.h"
#include "exporter/parsers/XmlTags.h"

namespace velto::brevane::brevaner::parsers {

data::RecordNotes& NoteTaker::beginRecord(const RecordElements& record) {
    data::RecordNotes& noted = notes_[next_++];
    noted.line = static_cast<std::uint32_t>(record.record().GetLineNum());
    noted.timestamp = readInt64Bits(record.optionalText(xml::timestampName));
    return noted;
}

void NoteTaker::translate(std::string_view& name) {
    if (!models_.nameTranslations) {
        return;
    }
    const std::uint64_t hash = models::nameHash(name);
    if (const std::string* discordName = models::findDiscordName(name, hash, models_)) {
        name = *discordName;
        return;
    }
    if (name.empty()) {
        return;
    }
    // A character name holds no dash, a realm may: the name is what stands before the first.
    const std::size_t dash = name.find('-');
    if (dash != std::string_view::npos && dash > 0) {
        const std::string_view shortName = name.substr(0, dash);
        if (const std::string* discordName = models::findDiscordName(shortName, models_)) {
            history_.realmNames.push_back(
                {currentRecord(), std::string(name), std::string(shortName)});
            if (choices_.has(data::Choice::stripRealms)) {
                name = *discordName;
            }
            return;
        }
    }
    noteUntranslated(name, hash);
}

void NoteTaker::noteUntranslated(std::string_view name, std::uint64_t hash) {
    std::size_t number = untranslatedNumber_.positionOf(name, hash);
    if (number == models::KeyIndex::npos) {
        auto& names = history_.untranslatedNames;
        number = names.size();
        names.emplace_back(name);
        untranslatedNumber_.add(name, hash, number);
    }
    history_.untranslatedIn.back().push_back(static_cast<std::uint32_t>(number));
    ++notes_[currentRecord()].untranslatedCount;
}

data::DkpEntryType NoteTaker::reasonOf(std::string_view text) {
    const data::DkpEntryType type = data::toDkpEntryType(std::string(text));
    if (type != data::DkpEntryType::unknown) {
        return type;
    }
    const std::uint8_t number = data::addonReasonNumber(text);
    if (number == 0) {
        return type;
    }
    notes_[currentRecord()].addonReason = number;
    return choices_.has(data::Choice::translateReasons) ? data::addonReasons[number - 1u].type
                                                        : type;
}

bool NoteTaker::hasDeletionMarks(const RecordElements& record) const {
    return !record.optionalText(xml::deletes).empty() ||
           !record.optionalText(xml::deletedBy).empty();
}

void NoteTaker::noteDeletion(const RecordElements& record, std::string contents,
                             std::string negatedContents) {
    history_.deletions.push_back({currentRecord(), std::string(record.optionalText(xml::deletes)),
                                  std::string(record.optionalText(xml::deletedBy)),
                                  std::move(contents), std::move(negatedContents)});
}

void NoteTaker::noteIdentity(const RecordElements& record, std::string_view first,
                             std::string_view second, std::string_view values) {
    const std::string_view time = record.optionalText(xml::timestampName);
    if (identities_ == nullptr || time.empty()) {
        return;  // no time, no identity
    }
    (*identities_)[currentRecord()] = {std::string(time), std::string(first), std::string(second),
                                       std::string(values)};
}

void NoteTaker::endWalk(const tinyxml2::XMLNode* node, const char* recordName) {
    if (node == nullptr) {
        return;
    }
    for (const tinyxml2::XMLNode* after = node->NextSibling(); after != nullptr;
         after = after->NextSibling()) {
        if (hasValue(*after, recordName)) {
            history_.stoppedAt = static_cast<std::uint32_t>(node->GetLineNum());
            return;
        }
    }
}

std::string dkpValueKey(std::string_view text, bool negated) {
    const std::optional<std::int64_t> value = readInt64Bits(text);
    if (!value || *value == std::numeric_limits<std::int64_t>::min()) {
        return fmt::format("?{}", text);  // no number an undo could negate: only itself
    }
    if (!text.empty() && text.back() == '%') {
        return fmt::format("{}%", *value);
    }
    return fmt::format("{}", negated ? -*value : *value);
}

}  // namespace velto::brevane::brevaner::parsers
