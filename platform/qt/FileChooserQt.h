#pragma once

#include <functional>
#include <string>

#include "platform/IFileChooser.h"

namespace velto::brevane::platform::qt {

// The desktop's open-file dialog, through Qt, modal on the program's window.
class FileChooserQt final : public IFileChooser {
public:
    void chooseFile(std::function<void(std::string)> callback) override;
    void chooseFileToSave(const std::string& suggestedName,
                          std::function<void(std::string)> callback) override;
};

}  // namespace velto::brevane::platform::qt
