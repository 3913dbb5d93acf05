#pragma once

#include <string>
#include <vector>

#include "exporter/parsers/ICsvParser.h"
#include "exporter/review/Checks.h"
#include "exporter/review/Selection.h"

namespace velto::brevane::brevaner::review {

// The players of the kept lines whose Discord name the names file does not give and does not
// list yet, each once, in order of first appearance: with `names`, those the checks found
// without a Discord name, less the lines listed without one; without, every player named.
std::vector<std::string> missingNames(const Selection& selection, const Checks& checks,
                                      const parsers::NamesImport* names);

// A line of a names file.
struct NamesLine {
    std::string discordName;
    std::string inGameName;
};

// The text that appends the lines to the names file `file` (none: a new file): each ended in the
// file's line ending, after one that ends its last line where it has none.
std::string appendedNamesLines(const std::vector<NamesLine>& lines,
                               const parsers::NamesImport* file);

// The names-file lines that list the names without a Discord name, ",Celia", to be appended
// to `file` so: appended as they are, they change no point, and its import names each until
// it is completed.
std::string missingNamesLines(const std::vector<std::string>& names,
                              const parsers::NamesImport* file);

}  // namespace velto::brevane::brevaner::review
