/*
 * Hands each put on to a Qt clipboard that is made with this Clipboard and destroyed with it.
 */
#include "platform/Clipboard.h"

#include <utility>

#include "platform/qt/ClipboardQt.h"

namespace velto::brevane::platform {

Clipboard::Clipboard() : implementation_(std::make_unique<qt::ClipboardQt>()) {}

Clipboard::~Clipboard() = default;

bool Clipboard::putStringIntoClipboard(std::string text) {
    return implementation_->putStringIntoClipboard(std::move(text));
}

}  // namespace velto::brevane::platform
