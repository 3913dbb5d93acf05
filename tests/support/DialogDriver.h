#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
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
        enum class Kind { dismissMessage, dismissMessageByKey, chooseFile, cancelFileDialog };
        Kind kind;
        std::string path;
        Qt::Key key = Qt::Key_Return;
    };

    static Step dismissMessage() { return {Step::Kind::dismissMessage, {}}; }
    // The box closed with a key, as a person at the keyboard closes it.
    static Step dismissMessageWith(Qt::Key key) {
        return {Step::Kind::dismissMessageByKey, {}, key};
    }
    static Step chooseFile(std::string path) { return {Step::Kind::chooseFile, std::move(path)}; }
    static Step cancelFileDialog() { return {Step::Kind::cancelFileDialog, {}}; }

    explicit DialogDriver(std::vector<Step> steps) : steps_(steps.begin(), steps.end()) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(20);
    }

    // "Title: text" for every message box, "file dialog" for every file dialog, in order.
    const std::vector<std::string>& seen() const { return seen_; }

    // The folder each file dialog opened in, in order.
    const std::vector<std::string>& folders() const { return folders_; }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || modal == handled_) {
            return;
        }
        handled_ = modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen_.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
            if (nextIs(Step::Kind::dismissMessage)) {
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                return;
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
    std::string path_;
    Qt::Key key_ = Qt::Key_Return;
    QPointer<QWidget> handled_;
    QTimer timer_;
};

}  // namespace quilmere::test
