#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exporter/data/DataEntry.h"

namespace velto::brevane::brevaner::parsers {

// A names translation as imported: an entry per line, and what the officer should know of it.
struct NamesImport {
    EntryList entries;
    // The lines that the translation uses.
    std::size_t names = 0;
    // The lines of the file (counted from 1, blank ones included) whose in-game name is empty:
    // a member whose character is not known yet. They are not used: an empty name is no name.
    std::vector<std::uint32_t> linesWithoutInGameName;
    // The same for the lines whose Discord name is empty or blank: a player whose member is not
    // known yet. Not used either (the bot would get an empty name), but the player is listed
    // (see models::DataModels).
    std::vector<std::uint32_t> linesWithoutDiscordName;
    // The file's line ending, as its first line ends ("\n" when none does).
    std::string lineEnding = "\n";
    // Whether its last line ends in a line break (a file of lines appended to must).
    bool endsWithLineBreak = true;
};

// A parser of one kind of CSV text.
class ICsvParser {
public:
    virtual ~ICsvParser() = default;
    virtual NamesImport importCsv(const std::string& csv) = 0;

    // The entries alone.
    EntryList parseCsv(const std::string& csv) { return importCsv(csv).entries; }
};

}  // namespace velto::brevane::brevaner::parsers
