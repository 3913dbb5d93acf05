#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace quilmere::test {

// Answers the modal dialogs that an action opens, one after another, through their widgets as
// a person would: it reads and dismisses message boxes, and types a file name into the file
// dialog or cancels it. What it saw is kept for the test to check.
class DialogDriver {
public:
    struct Step {
        enum class Kind {
            dismissMessage,
            dismissMessageByKey,
            chooseFile,
            cancelFileDialog,
            turnChoice,
            pressMessageButton,
            pressChoiceButton,
            fillFields,
            cancelFields,
        };
        Kind kind;
        std::string path;  // the file to choose, or the label of a choice or a button
        Qt::Key key = Qt::Key_Return;
    };

    static Step dismissMessage() { return {Step::Kind::dismissMessage, {}}; }
    // The box closed with a key, as a person at the keyboard closes it.
    static Step dismissMessageWith(Qt::Key key) {
        return {Step::Kind::dismissMessageByKey, {}, key};
    }
    static Step chooseFile(std::string path) { return {Step::Kind::chooseFile, std::move(path)}; }
    static Step cancelFileDialog() { return {Step::Kind::cancelFileDialog, {}}; }
    // In the check before pasting: the choice of that label turned with Space, as a person at
    // the keyboard turns it (Tab to it, then Space); the box stays open.
    static Step turnChoice(std::string label) { return {Step::Kind::turnChoice, std::move(label)}; }
    // A message box's button of that label, clicked.
    static Step pressMessageButton(std::string label) {
        return {Step::Kind::pressMessageButton, std::move(label)};
    }
    // In the check before pasting: the button of that label beside a finding, pressed with
    // Space once Tab is on it.
    static Step pressChoiceButton(std::string label) {
        return {Step::Kind::pressChoiceButton, std::move(label)};
    }
    // In a box of fields: each field typed into in turn (an empty text leaves it alone), then
    // Return, which presses the button that goes on.
    static Step fillFields(const std::vector<std::string>& texts) {
        std::string joined;
        for (const auto& text : texts) {
            joined += text + fieldSeparator;
        }
        return {Step::Kind::fillFields, joined};
    }
    static Step cancelFields() { return {Step::Kind::cancelFields, {}}; }

    // What a check before pasting showed each time the driver came to it: its texts, its
    // choices ("[x] label" or "[ ] label"), the line under them, the label of its button, and
    // what the clipboard held then.
    struct Box {
        std::vector<std::string> texts;
        std::vector<std::string> choices;
        std::string status;
        std::string go;
        std::string clipboard;
    };
    const std::vector<Box>& boxes() const { return boxes_; }

    explicit DialogDriver(std::vector<Step> steps) : steps_(steps.begin(), steps.end()) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(20);
    }

    // "Title: text" for every message box, "file dialog" for every file dialog, in order.
    const std::vector<std::string>& seen() const { return seen_; }

    // The folder each file dialog opened in, in order.
    const std::vector<std::string>& folders() const { return folders_; }

private:
    // A reader's message under the sentence is in a smaller type than the sentence.
    static void expectSmallerDetail(const QMessageBox& box) {
        const auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const auto* detail = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
        ASSERT_TRUE(text != nullptr && detail != nullptr);
        EXPECT_TRUE(detail->isVisible());
        EXPECT_LT(detail->font().pointSizeF(), text->font().pointSizeF());
    }

    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || modal == handled_ ||
            std::find(pressing_.begin(), pressing_.end(), modal) != pressing_.end()) {
            return;
        }
        handled_ = modal;
        if (modal->objectName() == QStringLiteral("choiceBox")) {
            answerChoiceBox(*modal);
            return;
        }
        if (modal->objectName() == QStringLiteral("fieldsBox")) {
            answerFieldsBox(*modal);
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // The detail under the message, smaller, as its own line.
            const QString detail = box->informativeText();
            if (!detail.isEmpty()) {
                expectSmallerDetail(*box);
            }
            seen_.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString() +
                            (detail.isEmpty() ? "" : "\n" + detail.toStdString()));
            if (nextIs(Step::Kind::dismissMessage)) {
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                return;
            }
            if (nextIs(Step::Kind::pressMessageButton)) {
                for (QAbstractButton* button : box->buttons()) {
                    if (button->text().toStdString() == path_) {
                        QTest::mouseClick(button, Qt::LeftButton);
                        return;
                    }
                }
                seen_.push_back("(no button '" + path_ + "')");
            }
            if (nextIs(Step::Kind::dismissMessageByKey)) {
                // To the widget with the keyboard's focus, as a key pressed goes.
                QWidget* focused = box->focusWidget();
                QTest::keyClick(focused != nullptr ? focused : box, key_);
                return;
            }
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            seen_.push_back("file dialog");
            folders_.push_back(dialog->directory().absolutePath().toStdString());
            if (nextIs(Step::Kind::chooseFile)) {
                // Filled in whole rather than typed, so that no completion pops up over it.
                auto* fileName = dialog->findChild<QLineEdit*>("fileNameEdit");
                fileName->setFocus();
                fileName->setText(QString::fromStdString(path_));
                QTest::keyClick(fileName, Qt::Key_Return);
                return;
            }
            if (nextIs(Step::Kind::cancelFileDialog)) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
        } else {
            seen_.push_back("unexpected window: " + modal->windowTitle().toStdString());
        }
        // Not what the test expected: close it so that the action can end.
        seen_.push_back("(closed unanswered)");
        modal->close();
    }

    // The check before pasting: read, then answered by the next step, keys as a person presses
    // them. It stays open after a choice or a part copied, to be answered again.
    void answerChoiceBox(QWidget& box) {
        Box shown;
        std::string texts;
        for (auto* label :
             box.findChild<QWidget*>(QStringLiteral("items"))->findChildren<QLabel*>()) {
            if (label->isVisible()) {
                shown.texts.push_back(label->text().toStdString());
                texts += (texts.empty() ? "" : "\n") + shown.texts.back();
            }
        }
        for (auto* choice : box.findChildren<QCheckBox*>()) {
            if (choice->isVisible()) {
                shown.choices.push_back((choice->isChecked() ? "[x] " : "[ ] ") +
                                        choice->text().toStdString());
            }
        }
        shown.status = box.findChild<QLabel*>(QStringLiteral("status"))->text().toStdString();
        shown.go = box.findChild<QPushButton*>(QStringLiteral("go"))->text().toStdString();
        shown.clipboard = QGuiApplication::clipboard()->text().toStdString();
        boxes_.push_back(shown);
        seen_.push_back(box.windowTitle().toStdString() + ": " + texts);
        QWidget* focused = box.focusWidget() != nullptr ? box.focusWidget() : &box;
        if (nextIs(Step::Kind::turnChoice)) {
            for (auto* choice : box.findChildren<QCheckBox*>()) {
                if (choice->isVisible() && choice->text().toStdString() == path_) {
                    choice->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(choice, Qt::Key_Space);
                    handled_ = nullptr;
                    return;
                }
            }
            seen_.push_back("(no choice '" + path_ + "')");
        } else if (nextIs(Step::Kind::pressChoiceButton)) {
            for (auto* button :
                 box.findChild<QWidget*>(QStringLiteral("items"))->findChildren<QPushButton*>()) {
                if (button->isVisible() && button->text().toStdString() == path_) {
                    button->setFocus(Qt::TabFocusReason);
                    // Pressed once this poll has returned: the button opens a box of its own,
                    // which the next polls answer.
                    pressLater(button, Qt::Key_Space);
                    return;
                }
            }
            seen_.push_back("(no button '" + path_ + "')");
        } else if (nextIs(Step::Kind::dismissMessage)) {
            // Return presses the button that goes on, which copies.
            QTest::keyClick(focused, Qt::Key_Return);
            handled_ = nullptr;
            return;
        } else if (nextIs(Step::Kind::dismissMessageByKey)) {
            QTest::keyClick(focused, key_);
            handled_ = nullptr;
            return;
        }
        seen_.push_back("(closed unanswered)");
        box.close();
    }

    // A box of fields: "Title: label (hint)" for each field, and each reason shown beside one;
    // typed into and saved, or cancelled. It is seen again when it stays open.
    void answerFieldsBox(QWidget& box) {
        std::string shown = box.windowTitle().toStdString() + ":";
        for (auto* field : box.findChildren<QLineEdit*>()) {
            // Appended piece by piece: GCC 12 at -O3 warns falsely on "x" + std::string.
            shown.append(" ").append(field->accessibleName().toStdString());
            if (!field->accessibleDescription().isEmpty()) {
                shown.append(" (").append(field->accessibleDescription().toStdString()).append(")");
            }
        }
        seen_.push_back(shown);
        if (nextIs(Step::Kind::fillFields)) {
            std::vector<std::string> texts;
            for (std::size_t at = 0, end;
                 (end = path_.find(fieldSeparator, at)) != std::string::npos; at = end + 1) {
                texts.push_back(path_.substr(at, end - at));
            }
            const auto fields = box.findChildren<QLineEdit*>();
            QLineEdit* last = nullptr;
            for (int i = 0; i < fields.size() && i < static_cast<int>(texts.size()); ++i) {
                const auto& text = texts[static_cast<std::size_t>(i)];
                if (text.empty()) {
                    continue;
                }
                last = fields[i];
                last->setFocus(Qt::TabFocusReason);
                last->selectAll();
                QTest::keyClicks(last, QString::fromStdString(text));
            }
            // Saving may ask for a file in a dialog of its own.
            pressLater(last != nullptr ? last : &box, Qt::Key_Return);
            return;
        }
        if (nextIs(Step::Kind::cancelFields)) {
            QTest::keyClick(box.focusWidget() != nullptr ? box.focusWidget() : &box,
                            Qt::Key_Escape);
            return;
        }
        seen_.push_back("(closed unanswered)");
        box.close();
    }

    static constexpr char fieldSeparator = '\x1f';

    // A key pressed from the event loop, after the poll that chose it: a poll that opened a
    // modal box itself would wait inside it, and no poll would run to answer it. The box it
    // was pressed in is answered again only once the key has done its work (a box that stays
    // open, a refusal shown in it), never before.
    void pressLater(QWidget* widget, Qt::Key key) {
        const QPointer<QWidget> target(widget);
        const QPointer<QWidget> box(widget->window());
        QTimer::singleShot(0, &timer_, [this, target, box, key] {
            // Until the key has done its work, the box it went to is not answered again, even
            // where the boxes it opened have closed and it is the one on top for a moment.
            pressing_.push_back(box);
            if (target != nullptr) {
                QTest::keyClick(target, key);
            }
            pressing_.pop_back();
            if (box != nullptr && box->isVisible()) {
                handled_ = nullptr;
            }
        });
    }

    bool nextIs(Step::Kind kind) {
        if (steps_.empty() || steps_.front().kind != kind) {
            return false;
        }
        path_ = steps_.front().path;
        key_ = steps_.front().key;
        steps_.pop_front();
        return true;
    }

    std::deque<Step> steps_;
    std::vector<std::string> seen_;
    std::vector<std::string> folders_;
    std::vector<Box> boxes_;
    std::string path_;
    Qt::Key key_ = Qt::Key_Return;
    QPointer<QWidget> handled_;
    std::vector<QPointer<QWidget>> pressing_;
    QTimer timer_;
};

}  // namespace quilmere::test
