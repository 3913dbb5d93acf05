#pragma once

#include <string>

namespace velto::brevane::platform {

// The system clipboard.
class IClipboard {
public:
    virtual ~IClipboard() = default;

    // Puts the text on the clipboard as plain text, replacing what it held, and logs the
    // outcome. True when the clipboard now holds exactly that text.
    virtual bool putStringIntoClipboard(std::string text) = 0;
};

}  // namespace velto::brevane::platform
