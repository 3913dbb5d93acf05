/*
 * Shows modal Qt message boxes over the director's window when one exists, with plain text and an
 * optional smaller detail.
 */
#include "engine/MessageBox.h"

#include <QLabel>
#include <QMessageBox>
#include <QString>

#include "engine/Director.h"
#include "engine/GLView.h"

namespace cocos2d {

// An empty detail leaves the box unchanged.
void setDetailOf(QMessageBox& box, const std::string& detail) {
    if (detail.empty()) {
        return;
    }
    box.setInformativeText(QString::fromUtf8(detail.data(), static_cast<qsizetype>(detail.size())));
    // The search looks for Qt's informative label by its object name; if none is found, the detail
    // keeps the normal size. A 10-point font becomes 8.5 points.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        QFont smaller = label->font();
        smaller.setPointSizeF(smaller.pointSizeF() * 0.85);
        label->setFont(smaller);
    }
}

void ccMessageBox(const std::string& message, const std::string& detail, const char* title) {
    const GLView* view = Director::getInstance()->getOpenGLView();
    // With no view, the box has no parent and opens as a top-level window.
    QMessageBox box(view != nullptr ? view->getWindow() : nullptr);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(QString::fromUtf8(title));
    // Messages carry file names and file content: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
    setDetailOf(box, detail);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

void ccMessageBox(const char* message, const char* title) {
    // The empty detail means setDetailOf does nothing.
    ccMessageBox(std::string(message), std::string(), title);
}

}  // namespace cocos2d
