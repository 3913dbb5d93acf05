/*
 * Finds the players who still lack a Discord name and builds the text that completes a names file
 * with them. missingNames gives those players. appendedNamesLines makes the lines to append in the
 * file's own line ending. namesFileWith applies that text to bytes in memory, and
 * appendToNamesFile applies it to the file on disk. discordNameProblem refuses a typed name before
 * it can become a line.
 */
#include "exporter/review/MissingNames.h"

#include <fmt/format.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <utility>

#include "exporter/data/DkpEntry.h"
#include "exporter/data/LootEntry.h"
#include "exporter/data/TextMap.h"
#include "exporter/parsers/NameTranslationParser.h"
#include "exporter/review/detail/FileWriting.h"

namespace velto::brevane::brevaner::review {

std::vector<std::string> missingNames(const Selection& selection, const Checks& checks,
                                      const models::DataModels& models) {
    std::vector<std::string> missing;
    // With a translation, the checks already know who lacks a Discord name. Names the file already
    // lists without one are left out, since appending them would give a second line for the same
    // player.
    if (models.nameTranslations) {
        const data::TextSet listed(models.listedWithoutDiscordName.begin(),
                                   models.listedWithoutDiscordName.end());
        // The order is that of checks.missing.
        for (const auto& name : checks.missing) {
            if (listed.count(name) == 0) {
                missing.push_back(name);
            }
        }
        return missing;
    }
    // Without a translation every player of the kept records counts, each once, in order of first
    // appearance, and blank names are skipped. Example: a DKP entry for "Bob,Cëlia" and then a
    // loot entry for "Bob" give ["Bob", "Cëlia"].
    data::TextSet seen;
    const auto note = [&](std::string_view name) {
        // Looked up before it is made a text: most names were seen before.
        if (name.find_first_not_of(" \t") != std::string_view::npos &&
            seen.find(name) == seen.end()) {
            seen.emplace(name);
            missing.emplace_back(name);
        }
    };
    selection.forEachEntryOfKeptRecords([&](const data::DataEntry& entry) {
        // A DKP entry names several players and a loot entry one; other kinds of entry add
        // nothing.
        if (const auto* dkp = entryAs<data::DkpEntry>(entry)) {
            dkp->forEachPlayer(note);
        } else if (const auto* loot = entryAs<data::LootEntry>(entry)) {
            note(loot->player());
        }
    });
    return missing;
}

std::string appendedNamesLines(const std::vector<NamesLine>& lines, const std::string& lineEnding,
                               bool endsWithLineBreak) {
    std::string text;
    // Example: with lineEnding "\r\n", a file ending in "a,b" with no break, and one line {"X",
    // "c"}, this gives "\r\nX,c\r\n". With no lines it gives the empty text, even when the file
    // has no final break.
    if (!lines.empty() && !endsWithLineBreak) {
        text += lineEnding;
    }
    for (const auto& line : lines) {
        text.append(line.discordName).append(",").append(line.inGameName).append(lineEnding);
    }
    return text;
}

std::string appendedNamesLines(const std::vector<NamesLine>& lines,
                               const parsers::NamesImport* file) {
    // A new file takes "\n" and counts as ended, so nothing goes before its first line.
    return file != nullptr ? appendedNamesLines(lines, file->lineEnding, file->endsWithLineBreak)
                           : appendedNamesLines(lines, "\n", true);
}

std::string discordNameProblem(std::string_view name) {
    // These bytes are checked in this order, and the first one found is the one reported: "a,\tb"
    // gets the comma sentence.
    constexpr std::pair<char, const char*> refused[] = {
        {',', "a comma"},       {'"', "a quote"},       {'\t', "a tab"},
        {'\n', "a line break"}, {'\r', "a line break"}, {'\0', "a NUL byte"}};
    for (const auto& [byte, what] : refused) {
        if (name.find(byte) != std::string_view::npos) {
            return fmt::format("A Discord name cannot hold {}.", what);
        }
    }
    // Only a space is meant here, since a tab was refused above; the empty name passes.
    if (!name.empty() && (name.front() == ' ' || name.back() == ' ')) {
        return "A Discord name cannot begin or end with a blank.";
    }
    return {};
}

std::string namesFileWith(std::string bytes, const std::vector<NamesLine>& lines) {
    // Empty bytes count as ended, so no break goes before the first line. A last byte of "\r"
    // counts as a break too.
    const bool endsWithLineBreak = bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r';
    bytes += appendedNamesLines(lines, parsers::lineEndingOf(bytes), endsWithLineBreak);
    return bytes;
}

void appendToNamesFile(const std::string& path, const std::vector<NamesLine>& lines) {
    constexpr std::string_view theFile = "the names file";
    std::string bytes;
    // When no file is there, the bytes start empty and one is made. Any other failure to open, or
    // a read that went bad, fails before anything is written.
    if (std::ifstream file(path, std::ios::binary); file) {
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (file.bad()) {
            failUnwritable(theFile, path, EIO);
        }
    } else if (errno != ENOENT) {
        failUnwritable(theFile, path, errno);
    }
    replaceFile(path, namesFileWith(std::move(bytes), lines), theFile);
}

std::string missingNamesLines(const std::vector<std::string>& names,
                              const parsers::NamesImport* file) {
    std::vector<NamesLine> lines;
    lines.reserve(names.size());
    for (const auto& name : names) {
        // Each name gets an empty Discord name, so the line reads ",Cëlia".
        lines.push_back({"", name});
    }
    return appendedNamesLines(lines, file);
}

}  // namespace velto::brevane::brevaner::review
