/*
 * Reads the desktop clipboard's text through Qt, converted to UTF-8.
 */
#include "platform/qt/ClipboardReaderQt.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace velto::brevane::platform::qt {

std::optional<std::string> ClipboardReaderQt::getStringFromClipboard() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // No data, or data with no text part, gives none; an empty text still counts as text.
    if (data == nullptr || !data->hasText()) {
        return std::nullopt;
    }
    return data->text().toUtf8().toStdString();
}

}  // namespace velto::brevane::platform::qt
