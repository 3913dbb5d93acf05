/*
 * Builds the modal boxes the program asks with: a box of choices, a box of text fields and a
 * message box with an extra button. Each box is parented to the program's window when a view
 * exists, and all given texts are decoded from UTF-8 and shown as plain text. ccChoiceBox runs a
 * ChoiceDialog. Each checkbox toggle or choice button calls back for new content, which rebuilds
 * the scrolled list in place. The go button either swaps in the next content or accepts.
 * ccFieldsBox accepts only when its check callback gives no non-empty reason; otherwise it shows
 * the reasons under their fields.
 */
#include "engine/ChoiceBox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QString>
#include <QVBoxLayout>
#include <utility>

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/MessageBox.h"

namespace cocos2d {

namespace {

// Without a view the parent is null and the box opens as a top-level window of its own.
QWidget* programWindow() {
    const GLView* view = Director::getInstance()->getOpenGLView();
    return view != nullptr ? view->getWindow() : nullptr;
}

QString textOf(const std::string& text) {
    // The size is passed so the whole string is decoded, including any zero bytes, not just up to
    // the first one.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Texts from files and records: never read as markup.
QLabel* plainLabel(const std::string& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    // Long texts wrap to the box's width instead of widening it.
    label->setWordWrap(true);
    label->setText(textOf(text));
    return label;
}

// Its frame (the scroll area, the status line, go and Cancel) is built once. Only the widgets in
// shown_ are replaced each time new content arrives.
class ChoiceDialog final : public QDialog {
public:
    using OnChoice = std::function<ChoiceBoxContent(const std::string&, bool)>;
    using OnGo = std::function<std::optional<ChoiceBoxContent>()>;

    ChoiceDialog(const std::string& title, const OnChoice& onChoice, const OnGo& onGo)
        : QDialog(programWindow()), onChoice_(onChoice), onGo_(onGo) {
        setObjectName(QStringLiteral("choiceBox"));
        setWindowTitle(textOf(title));
        auto* layout = new QVBoxLayout(this);
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("items"));
        // The items widget follows the width of the scroll area, which lets its word-wrapped
        // labels wrap.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        items_ = new QWidget(scroll);
        itemsLayout_ = new QVBoxLayout(items_);
        // A short list stays at the top instead of spreading over the free height.
        itemsLayout_->setAlignment(Qt::AlignTop);
        scroll->setWidget(items_);
        // Stretch 1 gives the scroll area all the extra height, so the status line and buttons
        // keep their natural size.
        layout->addWidget(scroll, 1);
        status_ = plainLabel("", this);
        status_->setObjectName(QStringLiteral("status"));
        layout->addWidget(status_);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        go_ = new QPushButton(this);
        go_->setObjectName(QStringLiteral("go"));
        // The default button is pressed by Return.
        go_->setDefault(true);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("cancel"));
        buttons->addWidget(go_);
        buttons->addWidget(cancel);
        layout->addLayout(buttons);
        connect(go_, &QPushButton::clicked, this, [this] { go(); });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        resize(640, 420);
    }

    // Rebuilds the list from content: a label for each item with text, then a button or checkbox
    // for each of its options, in order. Focus returns to the option whose id equals focusOn,
    // otherwise to go. With the empty default, an option with an empty id would also match.
    void show(const ChoiceBoxContent& content, const std::string& focusOn = "") {
        for (QWidget* old : shown_) {
            // Hidden at once so the old widget disappears now, although it is deleted only later.
            old->hide();
            old->deleteLater();  // one of them may be the box whose signal runs now
        }
        shown_.clear();
        QWidget* focus = nullptr;
        for (const auto& item : content.items) {
            // An item with no text shows only its options.
            if (!item.text.empty()) {
                QLabel* text = plainLabel(item.text, items_);
                itemsLayout_->addWidget(text);
                shown_.push_back(text);
            }
            for (const auto& option : item.options) {
                if (option.button) {
                    auto* button = new QPushButton(textOf(option.label), items_);
                    // The id, prefixed with "choice:", names the widget so it can be found by its
                    // option.
                    button->setObjectName(textOf("choice:" + option.id));
                    // Without this, a focused choice button would become the default and take
                    // Return from go.
                    button->setAutoDefault(false);
                    // The id is copied into the handler because the content it came from may no
                    // longer exist when the widget is clicked.
                    const std::string id = option.id;
                    connect(button, &QPushButton::clicked, this,
                            [this, id] { show(onChoice_(id, true), id); });
                    itemsLayout_->addWidget(button, 0, Qt::AlignLeft);
                    shown_.push_back(button);
                    if (option.id == focusOn) {
                        focus = button;
                    }
                    continue;
                }
                auto* box = new QCheckBox(textOf(option.label), items_);
                box->setObjectName(textOf("choice:" + option.id));
                // The state is set before the toggled signal is connected, so the initial value
                // does not call onChoice_ and rebuild the box from inside show().
                box->setChecked(option.checked);
                const std::string id = option.id;
                connect(box, &QCheckBox::toggled, this,
                        [this, id](bool checked) { show(onChoice_(id, checked), id); });
                itemsLayout_->addWidget(box);
                shown_.push_back(box);
                if (option.id == focusOn) {
                    focus = box;
                }
            }
        }
        status_->setText(textOf(content.status));
        go_->setText(textOf(content.goLabel));
        setTabOrder();
        (focus != nullptr ? focus : go_)->setFocus(Qt::OtherFocusReason);
    }

private:
    // Content from onGo_ replaces the box and keeps it open; none accepts it, so ccChoiceBox
    // returns true.
    void go() {
        if (auto next = onGo_()) {
            show(*next);
        } else {
            accept();
        }
    }

    // The choices in the order they are shown, then the buttons.
    void setTabOrder() {
        QWidget* previous = nullptr;
        for (QWidget* widget : shown_) {
            // Labels are skipped; only checkboxes and buttons join the chain. With no options, the
            // tab order is left as it is.
            if (qobject_cast<QAbstractButton*>(widget) == nullptr) {
                continue;
            }
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, widget);
            }
            previous = widget;
        }
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, go_);
        }
    }

    OnChoice onChoice_;
    OnGo onGo_;
    QWidget* items_ = nullptr;
    QVBoxLayout* itemsLayout_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* go_ = nullptr;
    // The widgets of the current content, in layout order; items_ is their parent and owns them.
    std::vector<QWidget*> shown_;
};

}  // namespace

bool ccChoiceBox(
    const std::string& title, ChoiceBoxContent content,
    const std::function<ChoiceBoxContent(const std::string& id, bool checked)>& onChoice,
    const std::function<std::optional<ChoiceBoxContent>()>& onGo) {
    ChoiceDialog dialog(title, onChoice, onGo);
    dialog.show(content);
    // Accepted only through go() when onGo gave no content. Cancel, Escape or closing the window
    // give false.
    return dialog.exec() == QDialog::Accepted;
}

std::optional<std::vector<std::string>> ccFieldsBox(
    const std::string& title, const std::string& text, const std::vector<FieldsBoxField>& fields,
    const std::string& goLabel,
    const std::function<std::vector<std::string>(const std::vector<std::string>&)>& check) {
    QDialog dialog(programWindow());
    dialog.setObjectName(QStringLiteral("fieldsBox"));
    dialog.setWindowTitle(textOf(title));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(plainLabel(text, &dialog));
    auto* scroll = new QScrollArea(&dialog);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* form = new QWidget(scroll);
    auto* grid = new QGridLayout(form);
    grid->setAlignment(Qt::AlignTop);
    std::vector<QLineEdit*> edits;
    std::vector<QLabel*> problems;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Each field takes two grid rows: label, edit and hint on the first, and its problem line
        // below, spanning the edit and hint columns. The third field, for example, uses rows 4 and
        // 5.
        const int row = static_cast<int>(i) * 2;
        auto* label = plainLabel(fields[i].label, form);
        // Labels do not wrap, so the label column is as wide as the longest label.
        label->setWordWrap(false);
        auto* edit = new QLineEdit(textOf(fields[i].text), form);
        // A screen reader names the edit by its label and describes it by its hint until a reason
        // replaces the hint.
        edit->setAccessibleName(textOf(fields[i].label));
        edit->setAccessibleDescription(textOf(fields[i].hint));
        label->setBuddy(edit);
        auto* problem = plainLabel("", form);
        problem->setObjectName(QStringLiteral("problem"));
        problem->setStyleSheet(QStringLiteral("color: #a00000"));
        // Hidden until check gives a reason for this field.
        problem->hide();
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(plainLabel(fields[i].hint, form), row, 2);
        grid->addWidget(problem, row + 1, 1, 1, 2);
        edits.push_back(edit);
        problems.push_back(problem);
    }
    scroll->setWidget(form);
    layout->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* go = new QPushButton(textOf(goLabel), &dialog);
    go->setObjectName(QStringLiteral("go"));
    go->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->setObjectName(QStringLiteral("cancel"));
    buttons->addWidget(go);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // The click handler captures this by reference and refills it on every press of go. After an
    // accepted exec it holds the texts of the press that was accepted.
    std::vector<std::string> values;
    QObject::connect(go, &QPushButton::clicked, &dialog, [&] {
        values.clear();
        for (const QLineEdit* edit : edits) {
            values.push_back(edit->text().toUtf8().toStdString());
        }
        const std::vector<std::string> reasons = check(values);
        QWidget* first = nullptr;
        for (std::size_t i = 0; i < problems.size(); ++i) {
            // Missing reasons count as empty, and extra ones are ignored. For three fields, {"",
            // "too long"} shows "too long" under the second field only and keeps the box open.
            const std::string reason = i < reasons.size() ? reasons[i] : std::string();
            problems[i]->setText(textOf(reason));
            problems[i]->setVisible(!reason.empty());
            // A screen reader hears the reason in place of the hint; the hint returns once the
            // reason clears.
            edits[i]->setAccessibleDescription(textOf(reason.empty() ? fields[i].hint : reason));
            if (!reason.empty() && first == nullptr) {
                first = edits[i];
            }
        }
        // The box closes only when every field passed; otherwise the first field with a reason
        // takes the focus.
        if (first == nullptr) {
            dialog.accept();
        } else {
            first->setFocus(Qt::OtherFocusReason);
        }
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    dialog.resize(560, 360);
    if (!edits.empty()) {
        edits.front()->setFocus(Qt::OtherFocusReason);
    }
    // Cancel, Escape or closing the box give no values at all.
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return values;
}

bool ccMessageBoxWithAction(const std::string& message, const std::string& title,
                            const std::string& action, const std::string& detail) {
    QMessageBox box(programWindow());
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(textOf(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(textOf(message));
    setDetailOf(box, detail);
    // Escape and the default both stay on OK, so only an explicit press of this button returns
    // true.
    QPushButton* actionButton = box.addButton(textOf(action), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    return box.clickedButton() == actionButton;
}

}  // namespace cocos2d
