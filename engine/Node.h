#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Keyboard.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace cocos2d {

class DrawContext;

// A scene-graph node. Its box is its content size placed so that the anchor point (a fraction
// of the size) sits at its position; children are positioned from the box's bottom-left corner
// and drawn in the order they were added, later ones above earlier ones.
class Node : public Ref {
public:
    Node() = default;
    ~Node() override;

    virtual bool init() { return true; }

    void addChild(Node* child);
    const std::vector<Node*>& getChildren() const { return children_; }
    Node* getParent() const { return parent_; }

    void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    void setPosition(const Vec2& position);
    void setPosition(float x, float y);
    const Vec2& getPosition() const { return position_; }
    void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }

    // The box in the parent's coordinates, and in design coordinates.
    Rect getBoundingBox() const;
    Rect getWorldBoundingBox() const;

    // Draws the node and then its children.
    void visit(DrawContext& context) const;

    // Pointer presses and releases at a point in design coordinates, offered to the topmost
    // node first; true when the node took the press.
    virtual bool onPointerPress(const Vec2& point);
    virtual void onPointerRelease(const Vec2& point);

    // A key press, offered to the topmost child first; true when the node took it.
    virtual bool onKeyPress(const KeyPress& key);

protected:
    virtual void draw(DrawContext& context) const;

private:
    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    Node* pressedChild_ = nullptr;
    Vec2 anchorPoint_;
    Vec2 position_;
    Size contentSize_;
    Color3B color_;
};

// The root of what the director shows; it covers the window.
class Scene : public Node {
public:
    // Called with the paths of the files dropped on the window, in the order they came.
    using FilesDroppedCallback = std::function<void(const std::vector<std::string>& paths)>;
    // Called with a key press that no node of the scene took.
    using KeyPressedCallback = std::function<void(const KeyPress& key)>;

    static Scene* create();
    bool init() override;

    void setOnFilesDropped(FilesDroppedCallback callback) { onFilesDropped_ = std::move(callback); }
    // For the director: files were dropped on the window while this scene runs.
    void filesDropped(const std::vector<std::string>& paths) const;

    void setOnKeyPressed(KeyPressedCallback callback) { onKeyPressed_ = std::move(callback); }
    // The scene's nodes first, then the callback.
    bool onKeyPress(const KeyPress& key) override;

private:
    FilesDroppedCallback onFilesDropped_;
    KeyPressedCallback onKeyPressed_;
};

// A layer filling its parent's area with one colour.
class LayerColor : public Node {
public:
    static LayerColor* create(const Color4B& color);
    bool initWithColor(const Color4B& color);

protected:
    void draw(DrawContext& context) const override;

private:
    Color4B fill_;
};

}  // namespace cocos2d
