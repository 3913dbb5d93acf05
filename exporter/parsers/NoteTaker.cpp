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

namespace {

// The text of the record's element called `name`, empty when it has none or there is none.
std::string_view optionalText(const tinyxml2::XMLNode& record, const char* name) {
    return textOf(record.FirstChildElement(name));
}

}  // namespace

void NoteTaker::reserve(const tinyxml2::XMLNode* node, const char* recordName) {
    std::size_t records = 0;
    for (; node != nullptr && hasValue(*node, recordName); node = node->NextSibling()) {
        ++records;
    }
    history_.notes.reserve(history_.notes.size() + records);
}

data::RecordNotes& NoteTaker::beginRecord(const tinyxml2::XMLNode& record) {
    data::RecordNotes& noted = history_.notes.emplace_back();
    noted.line = static_cast<std::uint32_t>(record.GetLineNum());
    noted.timestamp = readInt64Bits(optionalText(record, xml::timestampName));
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
    history_.notes.back().untranslated.emplace_back(name);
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

bool NoteTaker::hasDeletionMarks(const tinyxml2::XMLNode& record) const {
    return !optionalText(record, xml::deletes).empty() ||
           !optionalText(record, xml::deletedBy).empty();
}

void NoteTaker::noteDeletion(const tinyxml2::XMLNode& record, std::string contents,
                             std::string negatedContents) {
    history_.deletions.push_back({history_.notes.size() - 1,
                                  std::string(optionalText(record, xml::deletes)),
                                  std::string(optionalText(record, xml::deletedBy)),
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
