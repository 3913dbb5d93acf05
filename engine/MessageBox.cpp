#include "engine/MessageBox.h"

#include <QMessageBox>
#include <QString>

#include "engine/Director.h"
#include "engine/GLView.h"

namespace cocos2d {

void ccMessageBox(const char* message, const char* title) {
    const GLView* view = Director::getInstance()->getOpenGLView();
    QMessageBox box(view != nullptr ? view->getWindow() : nullptr);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(QString::fromUtf8(title));
    // Messages carry file names and file content: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromUtf8(message));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

}  // namespace cocos2d
