#pragma once

#include <functional>
#include <string>

namespace velto::brevane::platform {

// A modal dialog in which the user picks one existing file, or names a new one.
class IFileChooser {
public:
    virtual ~IFileChooser() = default;

    // Calls `callback` once with the chosen file's path before returning, or not at all when
    // the user cancels.
    virtual void chooseFile(std::function<void(std::string)> callback) = 0;

    // The same for a file to save to, `suggestedName` offered as its name where no file has
    // it; an existing file may be chosen (what is saved is added to it).
    virtual void chooseFileToSave(const std::string& suggestedName,
                                  std::function<void(std::string)> callback) = 0;
};

}  // namespace velto::brevane::platform
