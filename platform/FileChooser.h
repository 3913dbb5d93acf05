/*
 * Declares the program's file dialog, an IFileChooser that passes choices of files to open or save
 * to to the implementation it owns.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/IFileChooser.h"

namespace velto::brevane::platform {

// The file dialog of this platform.
class FileChooser final : public IFileChooser {
public:
    FileChooser();
    ~FileChooser() override;

    void chooseFile(std::function<void(std::string)> callback) override;
    void chooseFileToSave(const std::string& suggestedName,
                          std::function<void(std::string)> callback) override;

private:
    // Made in the constructor, so it is set for as long as the chooser lives.
    std::unique_ptr<IFileChooser> implementation_;
};

}  // namespace velto::brevane::platform
