#include "exporter/parsers/NameTranslationParser.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "exporter/data/NameTranslationEntry.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/parsers/Split.h"

namespace velto::brevane::brevaner::parsers {

EntryList NameTranslationParser::parseCsv(const std::string& csv) {
    std::vector<std::string> lines;
    split("\r\n", csv, lines, split_mode::merge_delimiters);
    // A line break at the very start or end of the file leaves an empty line there; runs of
    // line breaks elsewhere are merged, so no other line can be empty.
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    if (!lines.empty() && lines.front().empty()) {
        lines.erase(lines.begin());
    }
    // Only line breaks: installing an empty translation would silently drop the one in use.
    if (lines.empty()) {
        throw Failure<std::logic_error>(ImportError::Scope::file, "CSV is empty.");
    }

    EntryList result;
    models::NameTranslationModel::Entries modelEntries;
    result.reserve(lines.size());
    modelEntries.reserve(lines.size());
    std::vector<std::string> fields;
    for (const auto& line : lines) {
        fields.clear();
        split(",", line, fields, split_mode::plain);
        const std::string& discordName = fields.front();
        const std::string& inGameName = fields.back();
        result.push_back(std::make_unique<data::NameTranslationEntry>(discordName, inGameName));
        modelEntries.push_back(
            std::make_unique<data::NameTranslationEntry>(discordName, inGameName));
    }
    auto previous = std::move(models_.nameTranslations);
    models_.nameTranslations = models::makeNameTranslationModel(std::move(modelEntries));
    previous.reset();
    return result;
}

}  // namespace velto::brevane::brevaner::parsers
