/*
 * Measures and draws text items and labels with Qt fonts, and routes pointer and key input over a
 * menu's items. The class-wide font lives in one function-local static. Items copy its name and
 * size when they are made, and labels copy only its name, so later changes leave existing nodes
 * alone. Text is measured at its design size, which keeps content sizes in design units, and drawn
 * at that size times the context's scale. A menu hit-tests its items from last added to first,
 * remembers the pressed item from press to release, and keeps one focused item that the keyboard
 * moves and activates.
 */
#include "engine/Menu.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Accessibility.h"
#include "engine/Director.h"
#include "engine/DrawContext.h"
#include "engine/GLView.h"

namespace cocos2d {

namespace {

// The shared font read by MenuItemFont's static accessors and copied by each item or label made
// afterwards.
struct FontSettings {
    std::string name = "Arial";
    int size = 32;  // design points
};

FontSettings& fontSettings() {
    static FontSettings settings;
    return settings;
}

// The pixel size is rounded and kept at one or more, so that a tiny scaled size such as 0.4 still
// gives a usable font; 32 at scale 1.5 gives 48 pixels.
QFont labelFont(const std::string& name, double pixelSize) {
    QFont font(QString::fromStdString(name));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    return font;
}

// Measured at the unscaled size, so the result is in design units: the width is the advance of the
// whole string and the height is the font's line height.
Size textSize(const std::string& font, int size, const std::string& text) {
    const QFontMetricsF metrics(labelFont(font, size));
    return Size(static_cast<float>(metrics.horizontalAdvance(QString::fromStdString(text))),
                static_cast<float>(metrics.height()));
}

// Draws the text centred in the node's box; gives the box in the frame.
QRectF drawText(DrawContext& context, const Node& node, const std::string& font, int size,
                const std::string& text) {
    QPainter& painter = context.painter();
    // The design size becomes frame pixels here; for example, 32 points at scale 0.75 gives a
    // 24-pixel font.
    painter.setFont(labelFont(font, size * context.scale()));
    const Color3B& color = node.getColor();
    painter.setPen(QColor(color.r, color.g, color.b));
    const QRectF box = context.toFrame(node.getWorldBoundingBox());
    // TextDontClip lets text wider than its box still draw in full.
    painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, QString::fromStdString(text));
    return box;
}

}  // namespace

void MenuItem::setFocusShown(bool shown) {
    // Only an actual change asks the director for a redraw.
    if (shown != focusShown_) {
        focusShown_ = shown;
        Director::getInstance()->setNeedsRedraw();
    }
}

void MenuItem::setAccessibleDescription(std::string description) {
    description_ = std::move(description);
}

void MenuItem::activate() {
    if (callback_) {
        // The callback may run a modal dialog; keep the item alive until it returns.
        retain();
        callback_(this);
        release();
    }
}

MenuItemFont* MenuItemFont::create(const std::string& label, const ccMenuCallback& callback) {
    // The lambda captures by reference, which holds because createAndInit runs it before create
    // returns.
    return createAndInit<MenuItemFont>(
        [&](MenuItemFont& item) { return item.initWithString(label, callback); });
}

bool MenuItemFont::initWithString(const std::string& label, const ccMenuCallback& callback) {
    label_ = label;
    // This takes a snapshot of the class-wide font, so a later setFontName or setFontSize does not
    // affect this item.
    fontName_ = fontSettings().name;
    fontSize_ = fontSettings().size;
    setCallback(callback);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // With the middle anchor, the position names the text's centre and the box exactly fits the
    // measured text.
    setContentSize(textSize(fontName_, fontSize_, label_));
    return true;
}

Label* Label::create(const std::string& text, int fontSize) {
    return createAndInit<Label>([&](Label& label) {
        // A label takes the shared font name but uses its own size from the argument.
        label.fontName_ = fontSettings().name;
        label.fontSize_ = fontSize;
        label.setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        label.setString(text);
        return true;
    });
}

void Label::setString(const std::string& text) {
    text_ = text;
    setContentSize(textSize(fontName_, fontSize_, text_));
    Director::getInstance()->setNeedsRedraw();
}

void Label::draw(DrawContext& context) const {
    drawText(context, *this, fontName_, fontSize_, text_);
}

void MenuItemFont::setFontName(const std::string& name) {
    // Only the shared settings change; items made before keep their own copies.
    fontSettings().name = name;
}
const std::string& MenuItemFont::getFontName() {
    return fontSettings().name;
}
void MenuItemFont::setFontSize(int size) {
    fontSettings().size = size;
}
int MenuItemFont::getFontSize() {
    return fontSettings().size;
}

void MenuItemFont::draw(DrawContext& context) const {
    const QRectF box = drawText(context, *this, fontName_, fontSize_, label_);
    if (isFocusShown()) {
        QPainter& painter = context.painter();
        const Color3B& color = getColor();
        // A bar in the label's own colour under the text: plain against the background, at
        // least two pixels whatever the scale.
        const QFontMetricsF metrics(painter.font());
        const double width = metrics.horizontalAdvance(QString::fromStdString(label_));
        // The bar is at least two pixels thick: 2 at scale 1, and 3 at scale 2.
        const double thickness = std::max(2.0, 1.5 * context.scale());
        // The bar's top is half the ascent below the box centre plus a one-thickness gap; for a
        // centre y of 100, an ascent of 30 and a thickness of 2, it is 117.
        const double top = box.center().y() + metrics.ascent() / 2 + thickness;
        painter.fillRect(QRectF(box.center().x() - width / 2, top, width, thickness),
                         QColor(color.r, color.g, color.b));
    }
}

Menu* Menu::create() {
    return createAndInit<Menu>([](Menu& menu) { return menu.init(); });
}

bool Menu::init() {
    const Size window = Director::getInstance()->getWinSize();
    // The menu's box covers the window with its origin at (0, 0), so its children's positions are
    // also window design coordinates.
    setContentSize(window);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setPosition(window.width / 2, window.height / 2);
    return true;
}

MenuItem* Menu::itemAt(const Vec2& point) const {
    const auto& children = getChildren();
    // The search runs from the last child to the first, so where boxes overlap the topmost item,
    // which is drawn last, wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Children that are not menu items are skipped.
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item != nullptr && item->getWorldBoundingBox().containsPoint(point)) {
            return item;
        }
    }
    return nullptr;
}

std::vector<MenuItem*> Menu::getItems() const {
    std::vector<MenuItem*> items;
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) {
            items.push_back(item);
        }
    }
    return items;
}

void Menu::moveFocus(int step) {
    const auto items = getItems();
    if (items.empty()) {
        return;
    }
    // The search fails when nothing is focused yet, or when the focused item is no longer among
    // the children.
    const auto at = std::find(items.begin(), items.end(), focused_);
    std::size_t next = 0;  // the first Tab focuses the first item, the first Shift-Tab the last
    if (at != items.end()) {
        const auto count = static_cast<std::ptrdiff_t>(items.size());
        // Adding count keeps the left operand of % from going negative for a step of -1: with 3
        // items, stepping back from index 0 gives (0 - 1 + 3) % 3 = 2.
        next = static_cast<std::size_t>(((at - items.begin()) + step + count) % count);
    } else if (step < 0) {
        next = items.size() - 1;
    }
    if (focused_ != nullptr) {
        focused_->setFocusShown(false);
    }
    focused_ = items[next];
    focused_->setFocusShown(true);
    // The screen reader is told of the move only when a view with a window exists.
    if (const GLView* view = Director::getInstance()->getOpenGLView();
        view != nullptr && view->getWindow() != nullptr) {
        accessibility::focusMoved(*view->getWindow(), *focused_);
    }
}

bool Menu::onKeyPress(const KeyPress& key) {
    switch (key.code) {
        case KeyCode::tab:
        case KeyCode::downArrow:
            // Shift only reverses Tab; Shift-Down still moves forward.
            moveFocus(key.shift && key.code == KeyCode::tab ? -1 : 1);
            return true;
        case KeyCode::backTab:
        case KeyCode::upArrow:
            moveFocus(-1);
            return true;
        case KeyCode::enter:
        case KeyCode::keypadEnter:
        case KeyCode::space:
            // A held key repeats: it must not start the action again once its box closes.
            if (focused_ == nullptr || key.autoRepeat) {
                // A repeat returns true while an item is focused, so it is swallowed rather than
                // passed on to the scene; with no focus, the key is left for others.
                return focused_ != nullptr;
            }
            focused_->activate();
            return true;
        default:
            return false;
    }
}

bool Menu::onPointerPress(const Vec2& point) {
    // A press on empty space clears any earlier pressed item and returns false, so the parent
    // offers the press to other nodes.
    pressedItem_ = itemAt(point);
    return pressedItem_ != nullptr;
}

void Menu::onPointerRelease(const Vec2& point) {
    // The press is cleared before activation, so a release that arrives while a callback runs
    // cannot activate the item a second time.
    MenuItem* pressed = std::exchange(pressedItem_, nullptr);
    // Dragging off the item before releasing cancels the click.
    if (pressed != nullptr && itemAt(point) == pressed) {
        pressed->activate();
    }
}

}  // namespace cocos2d
