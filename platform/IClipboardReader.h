#pragma once

#include <optional>
#include <string>

namespace velto::brevane::platform {

// What the system clipboard holds, as text.
class IClipboardReader {
public:
    virtual ~IClipboardReader() = default;

    // The clipboard's text, as UTF-8; none when it holds no text (it is empty, or holds an
    // image, say).
    virtual std::optional<std::string> getStringFromClipboard() = 0;
};

}  // namespace velto::brevane::platform
