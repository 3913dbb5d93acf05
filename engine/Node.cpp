/*
 * Maintains the scene graph. Each node holds one reference to each of its children and releases
 * them when it is destroyed, and every setter that changes what is drawn asks the director for a
 * redraw. Boxes come from position, anchor and size, and a world box adds each ancestor's box
 * origin. Drawing goes from parent to children in the order they were added. Pointer and key input
 * goes to children from last to first and stops at the first that takes it, and a press remembers
 * the child that took it so that the release goes there.
 */
#include "engine/Node.h"

#include <QColor>

#include "engine/Director.h"
#include "engine/DrawContext.h"

namespace cocos2d {

namespace {

void sceneChanged() {
    Director::getInstance()->setNeedsRedraw();
}

}  // namespace

Node::~Node() {
    for (Node* child : children_) {
        // The back pointer is cleared so that a child kept alive elsewhere does not point at the
        // freed parent.
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::addChild(Node* child) {
    // This adds the one reference that the destructor gives back.
    child->retain();
    child->parent_ = this;
    children_.push_back(child);
    sceneChanged();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    sceneChanged();
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
    sceneChanged();
}

void Node::setPosition(float x, float y) {
    setPosition(Vec2(x, y));
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    sceneChanged();
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    sceneChanged();
}

// For a position of (100, 50), the middle anchor and a size of (40, 20), the box origin is (80,
// 40).
Rect Node::getBoundingBox() const {
    return {position_.x - anchorPoint_.x * contentSize_.width,
            position_.y - anchorPoint_.y * contentSize_.height, contentSize_.width,
            contentSize_.height};
}

Rect Node::getWorldBoundingBox() const {
    Rect box = getBoundingBox();
    // Only translation applies: the box origin of each ancestor is added, up to the root.
    for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        const Rect parentBox = ancestor->getBoundingBox();
        box.origin.x += parentBox.origin.x;
        box.origin.y += parentBox.origin.y;
    }
    return box;
}

void Node::visit(DrawContext& context) const {
    // The node is drawn before its children, so the children appear above it.
    draw(context);
    for (const Node* child : children_) {
        child->visit(context);
    }
}

void Node::draw(DrawContext&) const {}

bool Node::onPointerPress(const Vec2& point) {
    // The field is cleared first so that a press nobody takes leaves no stale target for the next
    // release.
    pressedChild_ = nullptr;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if ((*it)->onPointerPress(point)) {
            pressedChild_ = *it;
            return true;
        }
    }
    return false;
}

void Node::onPointerRelease(const Vec2& point) {
    // The release goes to whoever took the press, wherever the pointer is now.
    if (Node* pressed = pressedChild_) {
        pressedChild_ = nullptr;
        // The retain keeps the child alive for the duration of its handler.
        pressed->retain();
        pressed->onPointerRelease(point);
        pressed->release();
    }
}

bool Node::onKeyPress(const KeyPress& key) {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Node* child = *it;
        child->retain();  // a handler may run a modal box, and the loop with it
        const bool taken = child->onKeyPress(key);
        child->release();
        if (taken) {
            return true;
        }
    }
    return false;
}

Scene* Scene::create() {
    return createAndInit<Scene>([](Scene& scene) { return scene.init(); });
}

bool Scene::init() {
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Scene::filesDropped(const std::vector<std::string>& paths) const {
    // A copy runs, so that the handler may replace itself.
    if (const auto callback = onFilesDropped_) {
        callback(paths);
    }
}

bool Scene::onKeyPress(const KeyPress& key) {
    // Nodes of the scene get the key before the scene's own callback does.
    if (Node::onKeyPress(key)) {
        return true;
    }
    // A copy runs, so that the handler may replace itself.
    if (const auto callback = onKeyPressed_) {
        callback(key);
        // Any key that reaches a set callback counts as taken.
        return true;
    }
    return false;
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createAndInit<LayerColor>(
        [&color](LayerColor& layer) { return layer.initWithColor(color); });
}

bool LayerColor::initWithColor(const Color4B& color) {
    fill_ = color;
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // The layer covers the window from its bottom-left corner.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void LayerColor::draw(DrawContext& context) const {
    // The alpha is passed on, so a translucent layer blends over what was drawn before it.
    context.painter().fillRect(context.toFrame(getWorldBoundingBox()),
                               QColor(fill_.r, fill_.g, fill_.b, fill_.a));
}

}  // namespace cocos2d
