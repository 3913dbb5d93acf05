#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exporter/data/Choices.h"
#include "exporter/review/Checks.h"

namespace velto::brevane::brevaner::review {

// One finding as the faces say it: its text, and what would change it.
struct Finding {
    std::string text;
    std::optional<data::Choice> choice;
    // It names players without a Discord name: completing the names file changes it.
    bool namesMissing = false;
};

// How much a finding may hold: every name and line (the CLI's warnings, the log, the page), or
// no more than a box can show at once.
enum class Form { full, brief };

// The findings of the checks of a history read and kept with the choices, by consequence:
// first what gives points to the wrong member or to nobody (names without a Discord name,
// records left out, records copied before), then what the bot reads otherwise than the game
// meant (deleted records, reasons in the game's language, realms), then the rest; as "no
// Discord name for 1 player: Cëlia": "warning: " before it is the CLI's line.
std::vector<Finding> findings(const Checks& checks, const data::Choices& choices, Form form);

// The findings as quilmere-cli writes them to standard error and the window logs them, one
// line each: "warning: no Discord name for 1 player: Cëlia".
std::vector<std::string> warningLines(const Checks& checks, const data::Choices& choices);

// What the window's "Check before pasting" box says: the first ten findings as sentences, one
// a line, then how many more the log has; the empty text when there is nothing to say.
std::string checkBoxText(const Checks& checks, const data::Choices& choices);

}  // namespace velto::brevane::brevaner::review
