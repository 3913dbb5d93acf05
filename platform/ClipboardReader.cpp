/*
 * Hands each read on to a Qt clipboard reader made with this ClipboardReader and destroyed with
 * it; its answer is returned unchanged.
 */
#include "platform/ClipboardReader.h"

#include "platform/qt/ClipboardReaderQt.h"

namespace velto::brevane::platform {

ClipboardReader::ClipboardReader() : implementation_(std::make_unique<qt::ClipboardReaderQt>()) {}

ClipboardReader::~ClipboardReader() = default;

std::optional<std::string> ClipboardReader::getStringFromClipboard() {
    return implementation_->getStringFromClipboard();
}

}  // namespace velto::brevane::platform
