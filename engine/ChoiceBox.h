#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cocos2d {

// A choice the officer can make beside what a box says: an on or off box, named by its label;
// or, as `button`, a button that opens what the choice needs (another box).
struct ChoiceBoxOption {
    std::string id;
    std::string label;
    bool checked = false;
    bool button = false;
};

// One thing the box says, with the choices that change it beside it.
struct ChoiceBoxItem {
    std::string text;
    std::vector<ChoiceBoxOption> options;
};

// What a choice box shows: its items (all of them, in a part that scrolls), a line under them
// that follows the choices, and the label of the button that goes on.
struct ChoiceBoxContent {
    std::vector<ChoiceBoxItem> items;
    std::string status;
    std::string goLabel;
};

// A modal box of items with their choices and two buttons: the one that goes on (the default,
// Return) and Cancel (Escape). A choice turned calls `onChoice`, whose content replaces what the
// box shows, the focus staying on the choice; the button that goes on calls `onGo`, whose
// content replaces it in turn, or, when it gives none, closes the box. True when `onGo` closed
// it, false when it was cancelled.
bool ccChoiceBox(
    const std::string& title, ChoiceBoxContent content,
    const std::function<ChoiceBoxContent(const std::string& id, bool checked)>& onChoice,
    const std::function<std::optional<ChoiceBoxContent>()>& onGo);

// A text field of a fields box: named by its label (its name for a screen reader too), with a
// hint beside it and what it holds at first.
struct FieldsBoxField {
    std::string label;
    std::string hint;
    std::string text;
};

// A modal box of text fields under a line of text, with the button that goes on (`goLabel`,
// Return) and Cancel (Escape). Going on calls `check` with what the fields hold, which gives
// for each field why it cannot be taken, or the empty text: while any cannot, each reason
// shows beside its field and the box stays open. Gives what the fields held, or none when the
// box was cancelled.
std::optional<std::vector<std::string>> ccFieldsBox(
    const std::string& title, const std::string& text, const std::vector<FieldsBoxField>& fields,
    const std::string& goLabel,
    const std::function<std::vector<std::string>(const std::vector<std::string>&)>& check);

// A message box with a title, an OK button and a second button labelled `action`; true when
// that one was pressed.
bool ccMessageBoxWithAction(const std::string& message, const std::string& title,
                            const std::string& action, const std::string& detail = "");

}  // namespace cocos2d
