#pragma once

#include <string>

#include "platform/IClipboard.h"

namespace velto::brevane::platform::qt {

// The desktop clipboard, through Qt.
class ClipboardQt final : public IClipboard {
public:
    bool putStringIntoClipboard(std::string text) override;
};

}  // namespace velto::brevane::platform::qt
