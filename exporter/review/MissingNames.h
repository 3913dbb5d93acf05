#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exporter/models/DataModels.h"
#include "exporter/parsers/ICsvParser.h"
#include "exporter/review/Checks.h"
#include "exporter/review/Selection.h"

namespace velto::brevane::brevaner::review {

// The players of the kept lines whose Discord name the names translation in use does not give
// and does not list yet, each once, in order of first appearance: those the checks found
// without a Discord name, less the lines listed without one; without a translation, every
// player named.
std::vector<std::string> missingNames(const Selection& selection, const Checks& checks,
                                      const models::DataModels& models);

// A line of a names file.
struct NamesLine {
    std::string discordName;
    std::string inGameName;
};

// The text that appends the lines to a names file whose lines end in `lineEnding`: each ended
// so, after a line ending first when the file's last line has none.
std::string appendedNamesLines(const std::vector<NamesLine>& lines, const std::string& lineEnding,
                               bool endsWithLineBreak);

// The same for the names file `file` imported (none: a new file).
std::string appendedNamesLines(const std::vector<NamesLine>& lines,
                               const parsers::NamesImport* file);

// Why a Discord name typed for a player cannot go into a names file, which has no quoting, and
// be read back as the same name ("A Discord name cannot hold a comma."); the empty text when it
// can. A name left empty is no line at all.
std::string discordNameProblem(std::string_view name);

// The names file's bytes with the lines appended, in its own line ending; the bytes it had are
// kept as they were.
std::string namesFileWith(std::string bytes, const std::vector<NamesLine>& lines);

// Appends the lines to the names file at `path` (one made when there is none there), written
// whole beside it and renamed into place: the file is the old one or the new one, never half.
// Throws the library's failure to write it, the file left as it was.
void appendToNamesFile(const std::string& path, const std::vector<NamesLine>& lines);

// The names-file lines that list the names without a Discord name, ",Celia", to be appended
// to `file` so: appended as they are, they change no point, and its import names each until
// it is completed.
std::string missingNamesLines(const std::vector<std::string>& names,
                              const parsers::NamesImport* file);

}  // namespace velto::brevane::brevaner::review
