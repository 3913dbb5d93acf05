#include "platform/qt/ClipboardQt.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include "engine/Log.h"

namespace velto::brevane::platform::qt {

bool ClipboardQt::putStringIntoClipboard(std::string text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    clipboard->setText(QString::fromUtf8(bytes), QClipboard::Clipboard);
    // Bytes that are not UTF-8 do not survive as text; a mangled text must not be pasted.
    const bool success = clipboard->text(QClipboard::Clipboard).toUtf8() == bytes;
    if (!success) {
        clipboard->clear(QClipboard::Clipboard);
    }
    cocos2d::log("Copy to clipboard was a %s.", success ? "success" : "failure");
    return success;
}

}  // namespace velto::brevane::platform::qt
