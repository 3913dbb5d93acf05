#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "exporter/data/Choices.h"

namespace velto::brevane::brevaner::review {

// What a choice is about: what the add-on writes that the bot would read wrong, or the records
// the bot has already been given.
enum class ChoiceTopic { addonText, copiedBefore };

// One choice as every face names it.
struct ChoiceRow {
    data::Choice choice;
    // In the page's answers and in the JSON: "skipDeleted".
    std::string_view name;
    // quilmere-cli's option: "--skip-deleted".
    std::string_view flag;
    // quilmere-cli's usage line for it, unwrapped.
    std::string_view help;
    // Beside its finding, on the page and in the window: "Skip records deleted in game".
    std::string_view label;
    // Whether it changes how the file is read, so that choosing it reads the history again.
    bool rereads;
    // Whether it is on unless the officer turns it off: then the option turns it off.
    bool onUnlessTurnedOff = false;
    ChoiceTopic topic = ChoiceTopic::addonText;
};

// Every choice an officer can make that is on or off, in the order the faces show them. A new
// choice is a row here, its effect where it acts, and its finding.
inline constexpr std::array<ChoiceRow, data::choiceCount> choiceTable = {{
    {data::Choice::skipDeleted, "skipDeleted", "--skip-deleted",
     "leave out the records deleted in game together with their undo records, when the "
     "history holds both",
     "Skip records deleted in game", false},
    {data::Choice::translateReasons, "translateReasons", "--translate-reasons",
     "read the add-on's reasons in the game's language (German, French, Spanish, Russian, "
     "Chinese, Korean) as the three the bot knows",
     "Read the add-on's translated reasons", true},
    {data::Choice::stripRealms, "stripRealms", "--strip-realms",
     "look a raider of another realm, Name-Realm, up as Name when the names translation has "
     "no line for Name-Realm",
     "Look names up without their realm", true},
    {data::Choice::skipEmpty, "skipEmpty", "--skip-empty",
     "leave out the lines that name no player (a decay's percentage)",
     "Skip lines that name no player", false},
    {data::Choice::repairText, "repairText", "--repair-text",
     "read a '<' that the add-on left unescaped in a text as text, and a history with text "
     "pasted after its end without that text",
     "Read '<' as text", true},
    {data::Choice::leaveOutCopied, "leaveOutCopied", "--keep-copied",
     "keep the records copied before, which --copied and --not-in leave out otherwise",
     "Leave out records copied before", false, true, ChoiceTopic::copiedBefore},
}};

// The row of a choice.
constexpr const ChoiceRow& rowOf(data::Choice choice) {
    for (const auto& row : choiceTable) {
        if (row.choice == choice) {
            return row;
        }
    }
    return choiceTable.front();  // never: every choice has its row
}

// The choice of that name, or of that flag; none for a text that names none.
std::optional<data::Choice> choiceNamed(std::string_view name);
std::optional<data::Choice> choiceOfFlag(std::string_view flag);

// Whether going from one set of choices to the other reads the history again.
bool readsAgain(const data::ChoiceSet& before, const data::ChoiceSet& after);

}  // namespace velto::brevane::brevaner::review
