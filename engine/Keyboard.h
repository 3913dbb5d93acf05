#pragma once

namespace cocos2d {

// The keys the engine passes on to a scene; every other key is `other`.
enum class KeyCode {
    tab,
    backTab,
    upArrow,
    downArrow,
    enter,
    keypadEnter,
    space,
    v,
    insert,
    other
};

// One key press, with the modifiers held and whether the key is only repeating while held.
struct KeyPress {
    KeyCode code = KeyCode::other;
    bool shift = false;
    bool control = false;
    bool autoRepeat = false;
};

}  // namespace cocos2d
