#pragma once

#include <optional>
#include <string>

#include "platform/IClipboardReader.h"

namespace velto::brevane::platform::qt {

// The desktop clipboard's text, through Qt.
class ClipboardReaderQt final : public IClipboardReader {
public:
    std::optional<std::string> getStringFromClipboard() override;
};

}  // namespace velto::brevane::platform::qt
