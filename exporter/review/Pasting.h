#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "exporter/data/Choices.h"
#include "exporter/data/MessageParts.h"
#include "exporter/review/Checks.h"
#include "exporter/review/CopyLog.h"
#include "exporter/review/Findings.h"
#include "exporter/review/Selection.h"

namespace velto::brevane::brevaner::review {

// One thing the check before pasting says, with the choices that change it beside it: each
// choice offered stands beside the last finding it changes, or, where choosing it left none,
// on a row of its own without a text.
struct CheckItem {
    std::string text;  // a sentence
    std::vector<data::Choice> choices;
    bool namesMissing = false;  // as its finding
};

std::vector<CheckItem> checkItems(const Checks& checks, const data::Choices& choices,
                                  Form form = Form::full);

// The lines that go to the bot, cut into Discord-sized parts, and the record each line is of.
struct PastingLines {
    std::string text;
    std::vector<data::MessagePart> parts;
    std::vector<std::size_t> recordOfLine;
};

PastingLines pastingLines(const Selection& selection);

// How a face tells the copy log what it copied (see withCopied): every record whose lines all
// stand in parts that were copied (`copied`, by part), and, once every part was, the records
// the choices left out too.
std::vector<RecordCopy> recordsCopied(const Selection& selection, const PastingLines& lines,
                                      const std::vector<bool>& copied);

// The same for the first `partsCopied` parts, copied in turn.
std::vector<RecordCopy> recordsCopied(const Selection& selection, const PastingLines& lines,
                                      std::size_t partsCopied);

// "6 lines will be copied." or "12,340 lines will be copied in 100 parts, each one Discord
// message: paste each before you copy the next."
std::string linesToCopySentence(std::size_t lines, std::size_t parts);

// "Copy" for a text of one part, "Copy part 1 of 10" for the first of ten.
std::string copyPartLabel(std::size_t part, std::size_t parts);

// "Part 1 of 10 is on the clipboard: paste it in the chat, then come back for part 2."
std::string partCopiedSentence(std::size_t part, std::size_t parts);

}  // namespace velto::brevane::brevaner::review
