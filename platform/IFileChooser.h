#pragma once

#include <functional>
#include <string>

namespace velto::brevane::platform {

// A modal dialog in which the user picks one existing file.
class IFileChooser {
public:
    virtual ~IFileChooser() = default;

    // Calls `callback` once with the chosen file's path before returning, or not at all when
    // the user cancels.
    virtual void chooseFile(std::function<void(std::string)> callback) = 0;
};

}  // namespace velto::brevane::platform
