#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"

namespace cocos2d {

using ccMenuCallback = std::function<void(Ref* sender)>;

// A clickable node; activating it calls its callback with the item as sender.
class MenuItem : public Node {
public:
    void setCallback(ccMenuCallback callback) { callback_ = std::move(callback); }
    virtual void activate();

    // Whether the item shows the keyboard's focus: set by its menu once the keyboard is used.
    void setFocusShown(bool shown);
    bool isFocusShown() const { return focusShown_; }

    // The item's text for a screen reader: its label, for a text item.
    virtual std::string getAccessibleName() const { return {}; }

    // What a screen reader says of the item after its name: what a label beside it shows.
    void setAccessibleDescription(std::string description);
    const std::string& getAccessibleDescription() const { return description_; }

private:
    ccMenuCallback callback_;
    bool focusShown_ = false;
    std::string description_;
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
    std::string getAccessibleName() const override { return label_; }

protected:
    void draw(DrawContext& context) const override;

private:
    std::string label_;
    std::string fontName_;
    int fontSize_ = 0;
};

// A line of text that does nothing when clicked, in the menu's font at `fontSize` design points.
class Label : public Node {
public:
    static Label* create(const std::string& text, int fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

protected:
    void draw(DrawContext& context) const override;

private:
    std::string text_;
    std::string fontName_;
    int fontSize_ = 0;
};

// Holds menu items and activates the one under the pointer when a click (press and release)
// begins and ends on it. The keyboard moves a focus over the items in the order they were added
// (Tab and Down to the next, Shift-Tab and Up to the previous, round at either end) and
// activates the focused one with Enter, Return or Space, as a click would; the focus shows only
// once the keyboard has been used.
class Menu : public Node {
public:
    static Menu* create();
    bool init() override;

    bool onPointerPress(const Vec2& point) override;
    void onPointerRelease(const Vec2& point) override;
    bool onKeyPress(const KeyPress& key) override;

    // The menu's items, in the order they were added.
    std::vector<MenuItem*> getItems() const;
    // The item with the keyboard's focus, or null before the keyboard has been used.
    MenuItem* getFocusedItem() const { return focused_; }

private:
    MenuItem* itemAt(const Vec2& point) const;
    void moveFocus(int step);

    MenuItem* pressedItem_ = nullptr;
    MenuItem* focused_ = nullptr;
};

}  // namespace cocos2d
