/*
 * Declares the program's clipboard reader, an IClipboardReader that passes each read to the
 * implementation it owns, made and destroyed with it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/IClipboardReader.h"

namespace velto::brevane::platform {

// The clipboard of this platform, read.
class ClipboardReader final : public IClipboardReader {
public:
    ClipboardReader();
    ~ClipboardReader() override;

    std::optional<std::string> getStringFromClipboard() override;

private:
    std::unique_ptr<IClipboardReader> implementation_;
};

}  // namespace velto::brevane::platform
