#pragma once

namespace cocos2d {

// Shows a modal message with a title and one OK button; returns when the user dismisses it.
void ccMessageBox(const char* message, const char* title);

}  // namespace cocos2d
