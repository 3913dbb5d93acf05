#include "engine/Menu.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Director.h"
#include "engine/DrawContext.h"

namespace cocos2d {

namespace {

struct FontSettings {
    std::string name = "Arial";
    int size = 32;  // design points
};

FontSettings& fontSettings() {
    static FontSettings settings;
    return settings;
}

QFont labelFont(const std::string& name, double pixelSize) {
    QFont font(QString::fromStdString(name));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    return font;
}

}  // namespace

void MenuItem::activate() {
    if (callback_) {
        // The callback may run a modal dialog; keep the item alive until it returns.
        retain();
        callback_(this);
        release();
    }
}

MenuItemFont* MenuItemFont::create(const std::string& label, const ccMenuCallback& callback) {
    return createAndInit<MenuItemFont>(
        [&](MenuItemFont& item) { return item.initWithString(label, callback); });
}

bool MenuItemFont::initWithString(const std::string& label, const ccMenuCallback& callback) {
    label_ = label;
    fontName_ = fontSettings().name;
    fontSize_ = fontSettings().size;
    setCallback(callback);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    const QFontMetricsF metrics(labelFont(fontName_, fontSize_));
    setContentSize(
        Size(static_cast<float>(metrics.horizontalAdvance(QString::fromStdString(label_))),
             static_cast<float>(metrics.height())));
    return true;
}

void MenuItemFont::setFontName(const std::string& name) {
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
    QPainter& painter = context.painter();
    painter.setFont(labelFont(fontName_, fontSize_ * context.scale()));
    const Color3B& color = getColor();
    painter.setPen(QColor(color.r, color.g, color.b));
    painter.drawText(context.toFrame(getWorldBoundingBox()), Qt::AlignCenter | Qt::TextDontClip,
                     QString::fromStdString(label_));
}

Menu* Menu::create() {
    return createAndInit<Menu>([](Menu& menu) { return menu.init(); });
}

bool Menu::init() {
    const Size window = Director::getInstance()->getWinSize();
    setContentSize(window);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setPosition(window.width / 2, window.height / 2);
    return true;
}

MenuItem* Menu::itemAt(const Vec2& point) const {
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item != nullptr && item->getWorldBoundingBox().containsPoint(point)) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onPointerPress(const Vec2& point) {
    pressedItem_ = itemAt(point);
    return pressedItem_ != nullptr;
}

void Menu::onPointerRelease(const Vec2& point) {
    MenuItem* pressed = std::exchange(pressedItem_, nullptr);
    if (pressed != nullptr && itemAt(point) == pressed) {
        pressed->activate();
    }
}

}  // namespace cocos2d
