#pragma once

#include <functional>
#include <string>
#include <vector>

#include "exporter/data/Choices.h"
#include "exporter/data/History.h"
#include "exporter/models/DataModels.h"
#include "exporter/review/MissingNames.h"

namespace velto::brevane::scenes {

// Reads the history in hand (again) with the officer's choices.
using ReadHistory = std::function<brevaner::data::History(const brevaner::data::Choices&)>;

// The names translation in use, and how the check completes its names file: `append` adds the
// lines to it (or to a new one) and imports it again; true when it did.
struct NamesFile {
    const brevaner::models::DataModels& models;
    std::function<bool(const std::vector<brevaner::review::NamesLine>&)> append;
};

// The officer's choices as the window keeps them between runs; reading a '<' as text is chosen
// for one history at a time, never kept.
brevaner::data::Choices keptChoices();

// Puts the lines of a history on the clipboard, the window's way: its account and warnings to
// the log; what was copied before, from the window's copy log; and when there is anything to
// say, the check before pasting first, where the officer turns the choices beside its findings,
// copies (part by part, for lines longer than one Discord message) or cancels, before the
// clipboard is touched; where players lack a Discord name, "Add names…" completes the names
// file and reads the history again with it. Every record copied goes into the copy log. True
// when every line was copied.
bool pasteHistory(const std::string& name, brevaner::data::History history,
                  brevaner::data::Choices choices, const ReadHistory& readAgain,
                  const NamesFile& names);

// The window's copy log, in its data folder.
std::string copyLogPath();

}  // namespace velto::brevane::scenes
