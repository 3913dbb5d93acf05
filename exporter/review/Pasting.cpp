/*
 * Turns a selection into the text to paste and its Discord-sized parts, maps the parts copied back
 * to records, and words the check box items and copy labels. pastingLines notes the record of each
 * line, which recordsCopied needs to tell which records were pasted whole. checkItems joins the
 * findings with the choices that would change them.
 */
#include "exporter/review/Pasting.h"

#include <fmt/format.h>

#include <map>

#include "exporter/data/JoinedTexts.h"
#include "exporter/review/ChoiceTable.h"
#include "exporter/review/Findings.h"
#include "exporter/review/Sentences.h"

namespace velto::brevane::brevaner::review {

std::vector<CheckItem> checkItems(const Checks& checks, const data::Choices& choices, Form form) {
    const auto found = findings(checks, choices, form);
    std::vector<CheckItem> items;
    // Each choice remembers the last finding that names it; with two findings naming the same
    // choice, it goes on the second.
    std::map<data::Choice, std::size_t> lastOf;
    for (const auto& finding : found) {
        if (finding.choice) {
            lastOf[*finding.choice] = items.size();
        }
        items.push_back({asSentence(finding.text), {}, finding.namesMissing});
    }
    // Choices are added in choiceTable's order, and only those the checks offer. A choice that no
    // finding names gets an item of its own with empty text.
    for (const auto& row : choiceTable) {
        if (!checks.offers.has(row.choice)) {
            continue;
        }
        if (const auto at = lastOf.find(row.choice); at != lastOf.end()) {
            items[at->second].choices.push_back(row.choice);
        } else {
            items.push_back({"", {row.choice}});
        }
    }
    return items;
}

PastingLines pastingLines(const Selection& selection) {
    PastingLines lines;
    data::TextBuffer text;
    // The entries of each record follow one another: the record of an entry is found in step.
    const auto& notes = selection.history().notes;
    const auto& entries = selection.history().entries;
    std::size_t record = 0;
    // recordEnd is the index just past the current record's entries. Example: records of 2, 0 and
    // 3 entries, with entry 3: recordEnd goes 2 → 2 (record 1 is skipped, having none) → 5, so the
    // entry belongs to record 2.
    std::size_t recordEnd = notes.empty() ? 0 : notes[0].entries;
    std::size_t entry = 0;
    forEachCommandLine(selection, [&](std::size_t, const data::DataEntry& line) {
        // Lines come in entry order, so the search resumes from the last entry found instead of
        // from the start.
        while (entries[entry].get() != &line) {
            ++entry;
        }
        while (entry >= recordEnd) {
            recordEnd += notes[++record].entries;
        }
        lines.recordOfLine.push_back(record);
        data::appendCommand(text, line);
    });
    lines.text = fmt::to_string(text);
    lines.parts = data::splitIntoMessages(lines.text);
    return lines;
}

std::vector<RecordCopy> recordsCopied(const Selection& selection, const PastingLines& lines,
                                      const std::vector<bool>& copied) {
    bool everyPart = true;
    // When every part is copied, all the selection's records count through recordCopies. An empty
    // list of parts also counts as every part.
    for (std::size_t part = 0; part < lines.parts.size(); ++part) {
        everyPart = everyPart && part < copied.size() && copied[part];
    }
    if (everyPart) {
        return recordCopies(selection);
    }
    // The lines copied, part by part; a record counts once every line it gave is among them.
    std::vector<bool> lineCopied(lines.recordOfLine.size(), false);
    for (std::size_t part = 0; part < lines.parts.size() && part < copied.size(); ++part) {
        const auto& cut = lines.parts[part];
        for (std::size_t line = cut.firstLine; copied[part] && line < cut.firstLine + cut.lines;
             ++line) {
            lineCopied[line] = true;
        }
    }
    const std::size_t records = selection.history().notes.size();
    // A record that gave no line stays notCopied.
    std::vector<RecordCopy> copies(records, RecordCopy::notCopied);
    std::vector<bool> lineMissing(records, false);
    for (std::size_t line = 0; line < lines.recordOfLine.size(); ++line) {
        const std::size_t record = lines.recordOfLine[line];
        lineMissing[record] = lineMissing[record] || !lineCopied[line];
        copies[record] = lineMissing[record] ? RecordCopy::notCopied : RecordCopy::pasted;
    }
    return copies;
}

std::vector<RecordCopy> recordsCopied(const Selection& selection, const PastingLines& lines,
                                      std::size_t partsCopied) {
    // The first partsCopied parts, in order, count as copied; a number beyond the parts is capped.
    std::vector<bool> copied(lines.parts.size(), false);
    for (std::size_t part = 0; part < partsCopied && part < copied.size(); ++part) {
        copied[part] = true;
    }
    return recordsCopied(selection, lines, copied);
}

std::string linesToCopySentence(std::size_t lines, std::size_t parts) {
    // With one part, or none, the parts are not mentioned.
    if (parts < 2) {
        return fmt::format("{} will be copied.", counted(lines, "line", "lines"));
    }
    return fmt::format(
        "{} will be copied in {} parts, each one Discord message: paste each before you copy "
        "the next.",
        counted(lines, "line", "lines"), grouped(static_cast<std::int64_t>(parts)));
}

std::string copyPartLabel(std::size_t part, std::size_t parts) {
    if (parts < 2) {
        return "Copy";
    }
    return fmt::format("Copy part {} of {}", grouped(static_cast<std::int64_t>(part)),
                       grouped(static_cast<std::int64_t>(parts)));
}

std::string partCopiedSentence(std::size_t part, std::size_t parts) {
    return fmt::format(
        "Part {} of {} is on the clipboard: paste it in the chat, then come back for part {}.",
        grouped(static_cast<std::int64_t>(part)), grouped(static_cast<std::int64_t>(parts)),
        grouped(static_cast<std::int64_t>(part + 1)));
}

}  // namespace velto::brevane::brevaner::review
