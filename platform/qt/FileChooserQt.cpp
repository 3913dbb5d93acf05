#include "platform/qt/FileChooserQt.h"

#include <QFileDialog>
#include <QStringList>
#include <utility>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"

namespace velto::brevane::platform::qt {

void FileChooserQt::chooseFile(std::function<void(std::string)> callback) {
    const cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
    QFileDialog dialog(view != nullptr ? view->getWindow() : nullptr);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) {
        cocos2d::log("No files selected!");
        return;
    }
    if (files.size() > 1) {
        cocos2d::log("More than one file selected!");
    }
    callback(files.first().toUtf8().toStdString());
}

}  // namespace velto::brevane::platform::qt
