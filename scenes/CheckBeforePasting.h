#pragma once

#include <functional>
#include <string>

#include "exporter/data/Choices.h"
#include "exporter/data/History.h"

namespace velto::brevane::scenes {

// Reads the history in hand (again) with the officer's choices.
using ReadHistory = std::function<brevaner::data::History(const brevaner::data::Choices&)>;

// The officer's choices as the window keeps them between runs; reading a '<' as text is chosen
// for one history at a time, never kept.
brevaner::data::Choices keptChoices();

// Puts the lines of a history on the clipboard, the window's way: its account and warnings to
// the log; what was copied before, from the window's copy log; and when there is anything to
// say, the check before pasting first, where the officer turns the choices beside its findings,
// copies (part by part, for lines longer than one Discord message) or cancels, before the
// clipboard is touched. Every record copied goes into the copy log. True when every line was
// copied.
bool pasteHistory(const std::string& name, brevaner::data::History history,
                  brevaner::data::Choices choices, const ReadHistory& readAgain);

// The window's copy log, in its data folder.
std::string copyLogPath();

}  // namespace velto::brevane::scenes
