#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace cocos2d {

using ccMenuCallback = std::function<void(Ref* sender)>;

// A clickable node; activating it calls its callback with the item as sender.
class MenuItem : public Node {
public:
    void setCallback(ccMenuCallback callback) { callback_ = std::move(callback); }
    virtual void activate();

private:
    ccMenuCallback callback_;
};

// A text item. The font name and size are class-wide and apply to items made afterwards.
class MenuItemFont : public MenuItem {
public:
    static MenuItemFont* create(const std::string& label, const ccMenuCallback& callback);
    bool initWithString(const std::string& label, const ccMenuCallback& callback);

    static void setFontName(const std::string& name);
    static const std::string& getFontName();
    static void setFontSize(int size);
    static int getFontSize();

    const std::string& getString() const { return label_; }

protected:
    void draw(DrawContext& context) const override;

private:
    std::string label_;
    std::string fontName_;
    int fontSize_ = 0;
};

// Holds menu items and activates the one under the pointer when a click (press and release)
// begins and ends on it.
class Menu : public Node {
public:
    static Menu* create();
    bool init() override;

    bool onPointerPress(const Vec2& point) override;
    void onPointerRelease(const Vec2& point) override;

private:
    MenuItem* itemAt(const Vec2& point) const;

    MenuItem* pressedItem_ = nullptr;
};

}  // namespace cocos2d
