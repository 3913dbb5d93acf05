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

void NoteTaker::reserve(std::size_t records) {
    history_.notes.reserve(history_.notes.size() + records);
}

data::RecordNotes& NoteTaker::beginRecord(const RecordElements& record) {
    data::RecordNotes& noted = history_.notes.emplace_back();
    noted.line = static_cast<std::uint32_t>(record.record().GetLineNum());
    noted.timestamp = readInt64Bits(record.optionalText(xml::timestampName));
    return noted;
}

void NoteTaker::translate(std::string_view& name) {
    if (const std::string* discordName = models::findDiscordName(name, models_)) {
        name = *discordName;
        return;
    }
    if (!models_.nameTranslations || name.empty()) {
        return;
    }
    const std::size_t record = history_.notes.size() - 1;
    // A character name holds no dash, a realm may: the name is what stands before the first.
    const std::size_t dash = name.find('-');
    if (dash != std::string_view::npos && dash > 0) {
        const std::string_view shortName = name.substr(0, dash);
        if (const std::string* discordName = models::findDiscordName(shortName, models_)) {
            history_.realmNames.push_back({record, std::string(name), std::string(shortName)});
            if (choices_.has(data::Choice::stripRealms)) {
                name = *discordName;
            }
            return;
        }
    }
    noteUntranslated(name);
}

void NoteTaker::noteUntranslated(std::string_view name) {
    auto found = untranslatedNumber_.find(name);
    if (found == untranslatedNumber_.end()) {
        auto& names = history_.untranslatedNames;
        const auto number = static_cast<std::uint32_t>(names.size());
        names.emplace_back(name);
        found = untranslatedNumber_.emplace(std::string(name), number).first;
    }
    history_.untranslatedIn.push_back(found->second);
    ++history_.notes.back().untranslatedCount;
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
    history_.notes.back().addonReason = number;
    return choices_.has(data::Choice::translateReasons) ? data::addonReasons[number - 1u].type
                                                        : type;
}

bool NoteTaker::hasDeletionMarks(const RecordElements& record) const {
    return !record.optionalText(xml::deletes).empty() ||
           !record.optionalText(xml::deletedBy).empty();
}

void NoteTaker::noteDeletion(const RecordElements& record, std::string contents,
                             std::string negatedContents) {
    history_.deletions.push_back({history_.notes.size() - 1,
                                  std::string(record.optionalText(xml::deletes)),
                                  std::string(record.optionalText(xml::deletedBy)),
                                  std::move(contents), std::move(negatedContents)});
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
