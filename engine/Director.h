#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Keyboard.h"
#include "engine/Types.h"

namespace cocos2d {

class DrawContext;
class GLView;
class MenuItem;
class Scene;

// Runs the main loop: it shows the running scene in the view, redraws it when it has changed,
// and releases autoreleased objects once a frame. A frame runs only when one is due (the scene
// changed, something was autoreleased), no sooner than the animation interval after the last:
// an idle window is not woken at all.
class Director {
public:
    static Director* getInstance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    GLView* getOpenGLView() const { return view_; }
    void setOpenGLView(GLView* view);

    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return animationInterval_; }
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const;

    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // The design resolution once the view has one, else the frame size.
    Size getWinSize() const;

    void runWithScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }

    // Frames drawn so far.
    unsigned int getTotalFrames() const { return totalFrames_; }

    // Drops the scene and the view; the application calls this when its loop has ended.
    void end();

    // For the engine: the scene changed, a click, a key or a drop arrived, a screen reader
    // pressed an item, the window wants painting. The scene gets one input at a time: one that
    // arrives while the scene handles another (inside the loop of a box that input opened) is
    // dropped, so that nothing starts twice.
    void setNeedsRedraw();
    // A frame soon, paced by the animation interval, without redrawing an unchanged scene.
    void requestFrame();
    void dispatchPointerPress(const Vec2& point);
    void dispatchPointerRelease(const Vec2& point);
    void dispatchFilesDropped(const std::vector<std::string>& paths);
    void dispatchKeyPress(const KeyPress& key);
    // Activates an item of the running scene as a click on it would; nothing for another item.
    void activateItem(MenuItem* item);
    void drawScene(DrawContext& context);

private:
    Director();
    ~Director();
    void mainLoop();
    // Hands one input to the running scene, unless another is being handled.
    template <typename Handle>
    void handleInput(Handle&& handle);

    struct Loop;
    std::unique_ptr<Loop> loop_;
    GLView* view_ = nullptr;
    Scene* runningScene_ = nullptr;
    float animationInterval_ = 1.0f / 60;
    float contentScaleFactor_ = 1;
    bool needsRedraw_ = true;
    bool handlingInput_ = false;
    unsigned int totalFrames_ = 0;
};

}  // namespace cocos2d
