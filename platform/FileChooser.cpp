/*
 * Forwards both dialogs to a Qt file chooser owned for this FileChooser's lifetime; the callback
 * is moved on untouched, so whether and when it is called is the implementation's to decide.
 */
#include "platform/FileChooser.h"

#include <utility>

#include "platform/qt/FileChooserQt.h"

namespace velto::brevane::platform {

FileChooser::FileChooser() : implementation_(std::make_unique<qt::FileChooserQt>()) {}

FileChooser::~FileChooser() = default;

void FileChooser::chooseFile(std::function<void(std::string)> callback) {
    implementation_->chooseFile(std::move(callback));
}

void FileChooser::chooseFileToSave(const std::string& suggestedName,
                                   std::function<void(std::string)> callback) {
    implementation_->chooseFileToSave(suggestedName, std::move(callback));
}

}  // namespace velto::brevane::platform
