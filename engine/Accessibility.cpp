#include "engine/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Types.h"

namespace cocos2d::accessibility {

namespace {

constexpr char viewName[] = "cocos2d-view";

// The window's mapping of the design's coordinates, held by the window as a child of its own.
class WindowMapping final : public QObject {
public:
    WindowMapping(QWidget& window, DesignToWindow toWindow)
        : QObject(&window), toWindow_(std::move(toWindow)) {}

    QRectF toWindow(const Rect& rect) const { return toWindow_(rect); }

private:
    DesignToWindow toWindow_;
};

void collectItems(const Node& node, std::vector<MenuItem*>& items) {
    for (Node* child : node.getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) {
            items.push_back(item);
        } else {
            collectItems(*child, items);
        }
    }
}

// The items of the running scene, in the order they were added: the order a screen reader
// lists them in, top to bottom on this screen.
std::vector<MenuItem*> runningItems() {
    std::vector<MenuItem*> items;
    if (const Scene* scene = Director::getInstance()->getRunningScene()) {
        collectItems(*scene, items);
    }
    return items;
}

bool isRunning(const MenuItem* item) {
    const auto items = runningItems();
    return std::find(items.begin(), items.end(), item) != items.end();
}

// One menu item. It keeps the item alive as long as a screen reader may ask about it; once the
// item has left the running scene, or the window is gone, it answers as invalid.
class ItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ItemAccessible(QWidget* view, MenuItem* item) : view_(view), item_(item) { item_->retain(); }
    ItemAccessible(const ItemAccessible&) = delete;
    ItemAccessible& operator=(const ItemAccessible&) = delete;
    ~ItemAccessible() override { item_->release(); }

    bool isValid() const override { return !view_.isNull() && isRunning(item_); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override {
        return view_ ? QAccessible::queryAccessibleInterface(view_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                return QString::fromStdString(item_->getAccessibleName());
            case QAccessible::Description:
                return QString::fromStdString(item_->getAccessibleDescription());
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    // Where the item is drawn, on the screen.
    QRect rect() const override {
        const auto* mapping = view_ ? view_->findChild<WindowMapping*>() : nullptr;
        if (!isValid() || mapping == nullptr) {
            return {};
        }
        const QRect frame = mapping->toWindow(item_->getWorldBoundingBox()).toAlignedRect();
        return {view_->mapToGlobal(frame.topLeft()), frame.size()};
    }

    QAccessible::Role role() const override { return QAccessible::PushButton; }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        if (!isValid()) {
            state.invisible = true;
            state.disabled = true;
            return state;
        }
        state.focused = item_->isFocusShown() && view_->hasFocus();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Answered at once and run from the event loop: the action may open modal boxes, and the
    // screen reader is waiting for its answer. The director drops it if another input runs.
    void doAction(const QString& name) override {
        if (name != pressAction() || !isValid()) {
            return;
        }
        item_->retain();
        const std::shared_ptr<MenuItem> held(item_, [](MenuItem* item) { item->release(); });
        QTimer::singleShot(0, view_, [held] { Director::getInstance()->activateItem(held.get()); });
    }

private:
    QPointer<QWidget> view_;
    MenuItem* item_;
};

// The view's window, with the items of the running scene as its children.
class ViewAccessible final : public QAccessibleWidget {
public:
    explicit ViewAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Window) {}
    ViewAccessible(const ViewAccessible&) = delete;
    ViewAccessible& operator=(const ViewAccessible&) = delete;
    ~ViewAccessible() override {
        for (const auto& [item, id] : children_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? widget()->windowTitle() : QAccessibleWidget::text(kind);
    }

    int childCount() const override { return static_cast<int>(runningItems().size()); }

    QAccessibleInterface* child(int index) const override {
        const auto items = runningItems();
        if (index < 0 || index >= static_cast<int>(items.size())) {
            return nullptr;
        }
        return interfaceOf(items[static_cast<std::size_t>(index)]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto items = runningItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto found = children_.find(items[i]);
            if (found != children_.end() &&
                QAccessible::accessibleInterface(found->second) == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* item = child(i);
            if (item != nullptr && item->rect().contains(x, y)) {
                return item;
            }
        }
        return nullptr;
    }

private:
    QAccessibleInterface* interfaceOf(MenuItem* item) const {
        const auto found = children_.find(item);
        if (found != children_.end()) {
            return QAccessible::accessibleInterface(found->second);
        }
        auto* created = new ItemAccessible(widget(), item);
        children_.emplace(item, QAccessible::registerAccessibleInterface(created));
        return created;
    }

    // Registered with Qt, which hands them out by their id; deleted with the window's.
    mutable std::map<MenuItem*, QAccessible::Id> children_;
};

QAccessibleInterface* viewFactory(const QString&, QObject* object) {
    if (object != nullptr && object->isWidgetType() && object->objectName() == viewName) {
        return new ViewAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

void exposeView(QWidget& window, DesignToWindow toWindow) {
    static const bool installed = [] {
        QAccessible::installFactory(viewFactory);
        return true;
    }();
    static_cast<void>(installed);
    window.setObjectName(viewName);
    new WindowMapping(window, std::move(toWindow));  // owned by the window
}

void focusMoved(QWidget& window, const MenuItem& item) {
    if (!QAccessible::isActive()) {
        return;
    }
    const auto items = runningItems();
    const auto at = std::find(items.begin(), items.end(), &item);
    if (at == items.end()) {
        return;
    }
    QAccessibleEvent event(&window, QAccessible::Focus);
    event.setChild(static_cast<int>(at - items.begin()));
    QAccessible::updateAccessibility(&event);
}

}  // namespace cocos2d::accessibility
