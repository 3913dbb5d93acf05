/*
 * Declares the program's clipboard, an IClipboard that passes its work to the implementation it
 * owns.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/IClipboard.h"

namespace velto::brevane::platform {

// The clipboard of this platform.
class Clipboard final : public IClipboard {
public:
    Clipboard();
    ~Clipboard() override;

    bool putStringIntoClipboard(std::string text) override;

private:
    std::unique_ptr<IClipboard> implementation_;
};

}  // namespace velto::brevane::platform
