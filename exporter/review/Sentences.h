#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exporter/parsers/ICsvParser.h"
#include "exporter/parsers/ImportError.h"
#include "exporter/review/DropPlan.h"
#include "exporter/review/Review.h"

namespace velto::brevane::brevaner::review {

// What stands where a file's name would for a history pasted into the page, or onto the
// window from the clipboard.
inline constexpr char pastedTextName[] = "the pasted text";
inline constexpr char clipboardName[] = "the clipboard";

// Shown before a history is converted while no names translation is in use.
inline constexpr char missingNamesWarning[] = "Name translation hasn't been imported yet";
inline constexpr char noNamesInUseSentence[] = "No names translation in use.";
// Asked on the page before a choice cuts lines into parts anew once some of them were copied.
inline constexpr char recutWarning[] =
    "Some parts of these lines were copied already. This choice changes the lines and cuts them "
    "into parts anew: paste what is left from the first new part on.";

// Beside the history's file control: what is converted now.
inline constexpr char noHistoryInUseSentence[] = "No history in use.";
std::string historyInUseSentence(std::string_view name);

// Completing the names file from the check: the button (the window's opens a box), the box's
// title, what it says, and the button that saves.
inline constexpr char addNamesLabel[] = "Add names";
inline constexpr char addNamesEllipsis[] = "Add names…";
inline constexpr char addNamesTitle[] = "Add names";
inline constexpr char addNamesExplanation[] =
    "The Discord name of each player, as the bot knows the member; a field left empty adds "
    "nothing. The lines are added to the end of the names file.";
inline constexpr char saveNamesLabel[] = "Save";
// The page's: its button downloads the file, named so where no names file was given.
inline constexpr char saveNamesFileLabel[] = "Save names file";
inline constexpr char newNamesFileName[] = "names.csv";

// Beside a player's field: "The names translation has Cëlia."
std::string nearMatchHint(std::string_view match);

// A finding as a sentence of its own: its first letter a capital, a full stop at its end.
std::string asSentence(std::string_view text);

// A number as every face writes it in a sentence: of five digits or more grouped by threes
// (20,800 and -12,345), shorter ones as they are (2480, line 1034).
std::string grouped(std::int64_t number);

// "Already pasted: w1.xml, 200 records." The earlier export given as already pasted.
std::string earlierExportSentence(std::string_view name, std::size_t records);

// What stands ahead of the sentence of an earlier export that cannot be read, given as the
// records already pasted.
inline constexpr char alreadyPastedPrefix[] = "Already pasted: ";

// A count and its noun, the number grouped: "1 record", "20,800 records".
std::string counted(std::size_t count, const char* one, const char* many);

// What comes after the last '/' of a path: the file's own name.
std::string fileNameOf(std::string_view path);

// The plain sentence that names the file ahead of the library's own message when it cannot be
// converted: "missing.xml does not exist.", "dkp.png is not a DKP or loot history.",
// "names.csv holds no names.", "The reason on line 57 of dkp.xml holds a '<' that the add-on
// did not escape." `name` is the file's name as the face shows it, or one of the names above.
std::string failureSentence(const parsers::ImportError& error, std::string_view name,
                            FileKind kind);

// The label of the button that reads a file the reader refused as mended: the repair choice's
// own, or "Read the history alone" for one with text pasted after it; "" for a file that no
// reading mends.
std::string repairLabel(const parsers::ImportError& error);
inline constexpr char historyAloneLabel[] = "Read the history alone";

// The same for a failure that is none of the library's own: a fault of the program, or too
// little memory.
std::string unconvertibleSentence(std::string_view name);
std::string tooLargeSentence(std::string_view name);

// "Bob and Bob-Stonemere", "A, B and C".
std::string joinedWithAnd(const std::vector<std::string>& items);

// Why the clipboard refused the lines: "The command lines could not be put in the clipboard:
// 'Ren�' on command line 3 is not UTF-8 (the history was not saved as UTF-8)." The name or
// text between the brackets and commas around the first byte that is no UTF-8, each such byte
// shown as U+FFFD; the bare first sentence when every byte is UTF-8.
std::string clipboardRefusalSentence(std::string_view lines);

// "Names translation in use: names.csv, 2 names."
std::string namesInUseSentence(std::string_view name, std::size_t names);

// "names.csv does not look like a names translation: it starts like XML."
std::string namesDoubtSentence(std::string_view name, std::string_view doubt);

// What the officer should know of a names translation as imported, as the findings of a
// history are said: "line 4 of the names translation has no in-game name: not used".
std::vector<std::string> namesFindings(const parsers::NamesImport& names);

// The page's account of the lines in hand: "312 of 24,800 records from 10 Dec 2026, 19:00,
// 12,340 lines, from dkp.xml. Dated 10 Dec 2026, 19:00 to 12 Dec 2026, 21:00."
std::string checkSummary(const Review& review, const data::Since& since, std::string_view label);

}  // namespace velto::brevane::brevaner::review
