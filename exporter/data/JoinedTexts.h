#pragma once

#include <string>

#include "exporter/data/DataEntry.h"
#include "exporter/data/Formatting.h"

namespace velto::brevane::brevaner::data {

// The texts of a whole entry list, each the entries' own texts concatenated in list order with
// nothing between or after them: one command line, or one log block, per entry.
struct JoinedTexts {
    std::string commands;
    std::string log;
};

JoinedTexts joinTexts(const EntryList& entries);

// The command texts alone, for a caller that does not log.
std::string joinCommands(const EntryList& entries);

// An entry's command text, or its log text, appended to a buffer of many.
void appendCommand(TextBuffer& out, const DataEntry& entry);
void appendLog(TextBuffer& out, const DataEntry& entry);

}  // namespace velto::brevane::brevaner::data
