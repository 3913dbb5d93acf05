#pragma once

#include <string>

class QMessageBox;

namespace cocos2d {

// Shows a modal message with a title and one OK button; returns when the user dismisses it.
void ccMessageBox(const char* message, const char* title);

// The same with a detail under the message in a smaller type (a reader's own message, for the
// officer who reports it); no detail when it is empty.
void ccMessageBox(const std::string& message, const std::string& detail, const char* title);

// Puts the detail under the message of a box, smaller.
void setDetailOf(QMessageBox& box, const std::string& detail);

}  // namespace cocos2d
