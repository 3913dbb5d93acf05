#pragma once

namespace velto::brevane::brevaner::parsers {

// How to read a history where the add-on's way of writing it differs from what the bot reads.
// Each is the officer's choice, off unless asked for: without them a file reads as it always
// has.
struct ReadingChoices {
    // Read the add-on's texts in the game's language as the three reasons the bot knows.
    bool translateReasons = false;
    // Look a name of another realm, `Name-Realm`, up as `Name` when the names translation has
    // no line for the whole name.
    bool stripRealms = false;
    // Read a history that the reader refuses for a '<' the add-on left in a text as if that
    // text were escaped.
    bool repairText = false;
};

}  // namespace velto::brevane::brevaner::parsers
