#include "platform/qt/FileChooserQt.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <string>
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

namespace {

// Runs the dialog, modal on the program's window, in the folder the last one left off in;
// gives the chosen path, or none.
std::optional<std::string> runDialog(QFileDialog& dialog, const std::string& suggestedName = "") {
    if (const QUrl folder = lastVisitedFolder(); !folder.isEmpty()) {
        dialog.setDirectoryUrl(folder);
    }
    // A name offered only where no file has it: an existing file would be selected in the list,
    // in place of whatever is typed.
    const QString name = QString::fromStdString(suggestedName);
    if (!name.isEmpty() && !QFileInfo::exists(dialog.directory().filePath(name))) {
        dialog.selectFile(name);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) {
        cocos2d::log("No files selected!");
        return std::nullopt;
    }
    // A path typed whole leaves the dialog in the folder it was in: the chosen file's folder is
    // what Qt keeps as the one last visited, for the next dialog, in this run or the next.
    dialog.setDirectory(QFileInfo(files.first()).absolutePath());
    if (files.size() > 1) {
        cocos2d::log("More than one file selected!");
    }
    return files.first().toUtf8().toStdString();
}

QWidget* programWindow() {
    const cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
    return view != nullptr ? view->getWindow() : nullptr;
}

}  // namespace

void FileChooserQt::chooseFile(std::function<void(std::string)> callback) {
    QFileDialog dialog(programWindow());
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (auto path = runDialog(dialog)) {
        callback(std::move(*path));
    }
}

void FileChooserQt::chooseFileToSave(const std::string& suggestedName,
                                     std::function<void(std::string)> callback) {
    QFileDialog dialog(programWindow());
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // What is saved is added to the end of a file chosen there, never put in its place.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (auto path = runDialog(dialog, suggestedName)) {
        callback(std::move(*path));
    }
}

}  // namespace velto::brevane::platform::qt
