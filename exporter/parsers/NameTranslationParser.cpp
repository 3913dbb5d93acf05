#include "exporter/parsers/NameTranslationParser.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "exporter/data/NameTranslationEntry.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/parsers/Split.h"

namespace velto::brevane::brevaner::parsers {

namespace {

struct NumberedLine {
    std::string_view text;
    std::uint32_t number;
};

// The lines between runs of line breaks (CR LF, LF or CR), as a split at CR and LF merging
// their runs gives them, with the number each has in the file: blank lines count there.
std::vector<NumberedLine> numberedLines(std::string_view csv) {
    std::vector<NumberedLine> lines;
    std::uint32_t number = 1;
    std::size_t at = 0;
    while (at < csv.size()) {
        if (csv[at] == '\r' || csv[at] == '\n') {
            const bool crLf = csv[at] == '\r' && at + 1 < csv.size() && csv[at + 1] == '\n';
            at += crLf ? 2 : 1;
            ++number;
            continue;
        }
        const std::size_t end = std::min(csv.find_first_of("\r\n", at), csv.size());
        lines.push_back({csv.substr(at, end - at), number});
        at = end;
    }
    return lines;
}

// Refuses what no one would take for a names translation, before anything is replaced.
void refuseWhatIsNoNamesTranslation(std::string_view csv) {
    if (csv.find('\0') != std::string_view::npos) {
        throw Failure<std::logic_error>(ImportError::Problem::notNames, "CSV holds a NUL byte.");
    }
    const std::size_t start = csv.find_first_not_of(" \t\n\v\f\r");
    if (start != std::string_view::npos && csv[start] == '<') {
        throw Failure<std::logic_error>(ImportError::Problem::notNames, "CSV starts like XML.");
    }
    // A spreadsheet saving in a locale whose decimal mark is the comma.
    if (csv.find(',') == std::string_view::npos && csv.find(';') != std::string_view::npos) {
        throw Failure<std::logic_error>(ImportError::Problem::semicolons,
                                        "CSV separates its fields with ';'.");
    }
}

bool blank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::string lineEndingOf(std::string_view csv) {
    const std::size_t end = csv.find_first_of("\r\n");
    if (end == std::string_view::npos || csv[end] == '\n') {
        return "\n";
    }
    return end + 1 < csv.size() && csv[end + 1] == '\n' ? "\r\n" : "\r";
}

NamesImport NameTranslationParser::importCsv(const std::string& file) {
    std::string_view csv = file;
    // Editors and spreadsheets saving "CSV UTF-8" begin it with a byte-order mark, which is no
    // part of the first Discord name.
    if (csv.substr(0, 3) == "\xEF\xBB\xBF") {
        csv.remove_prefix(3);
    }
    refuseWhatIsNoNamesTranslation(csv);
    const std::vector<NumberedLine> lines = numberedLines(csv);
    // Only line breaks: installing an empty translation would silently drop the one in use.
    if (lines.empty()) {
        throw Failure<std::logic_error>(ImportError::Problem::empty, "CSV is empty.");
    }

    NamesImport result;
    result.lineEnding = lineEndingOf(csv);
    result.endsWithLineBreak = csv.back() == '\n' || csv.back() == '\r';
    models::NameTranslationModel::Entries modelEntries;
    result.entries.reserve(lines.size());
    modelEntries.reserve(lines.size());
    std::vector<std::string> fields;
    std::vector<std::string> listedWithoutDiscordName;
    for (const auto& line : lines) {
        fields.clear();
        split(",", line.text, fields, split_mode::plain);
        const std::string& discordName = fields.front();
        const std::string& inGameName = fields.back();
        result.entries.push_back(
            std::make_unique<data::NameTranslationEntry>(discordName, inGameName));
        // An empty in-game name would translate every empty name of a history (the trailing
        // one of every player list): points for that member that nobody gave.
        if (inGameName.empty()) {
            result.linesWithoutInGameName.push_back(line.number);
            continue;
        }
        // Nor a Discord name that is empty: every list would name nobody for that player, and
        // the bot would give the points to no one.
        if (blank(discordName)) {
            result.linesWithoutDiscordName.push_back(line.number);
            listedWithoutDiscordName.push_back(inGameName);
            continue;
        }
        modelEntries.push_back(
            std::make_unique<data::NameTranslationEntry>(discordName, inGameName));
    }
    result.names = modelEntries.size();
    auto previous = std::move(models_.nameTranslations);
    models_.nameTranslations = models::makeNameTranslationModel(std::move(modelEntries));
    models_.listedWithoutDiscordName = std::move(listedWithoutDiscordName);
    previous.reset();
    return result;
}

}  // namespace velto::brevane::brevaner::parsers
