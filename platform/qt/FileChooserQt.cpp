#include "platform/qt/FileChooserQt.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QUrl>
#include <utility>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"

namespace velto::brevane::platform::qt {

namespace {

// Qt's file dialog keeps the folder it was last in among its own settings, but a dialog made
// here would open in the working folder: it opens where the last one left off instead.
QUrl lastVisitedFolder() {
    const QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    const QUrl folder = settings.value(QStringLiteral("FileDialog/lastVisited")).toUrl();
    return folder.isLocalFile() && QFileInfo(folder.toLocalFile()).isDir() ? folder : QUrl();
}

}  // namespace

void FileChooserQt::chooseFile(std::function<void(std::string)> callback) {
    const cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
    QFileDialog dialog(view != nullptr ? view->getWindow() : nullptr);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (const QUrl folder = lastVisitedFolder(); !folder.isEmpty()) {
        dialog.setDirectoryUrl(folder);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) {
        cocos2d::log("No files selected!");
        return;
    }
    // A path typed whole leaves the dialog in the folder it was in: the chosen file's folder is
    // what Qt keeps as the one last visited, for the next dialog, in this run or the next.
    dialog.setDirectory(QFileInfo(files.first()).absolutePath());
    if (files.size() > 1) {
        cocos2d::log("More than one file selected!");
    }
    callback(files.first().toUtf8().toStdString());
}

}  // namespace velto::brevane::platform::qt
