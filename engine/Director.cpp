/*
 * Singleton that owns the running scene and the view through retain and release, paces frames and
 * hands input to the scene. requestFrame starts a single-shot timer only while animating and while
 * none is pending, waiting out the rest of the animation interval since the last frame. Each frame
 * clears the autorelease pool and asks the view to repaint only when needsRedraw_ is set. The
 * view's paint then calls drawScene, which clears that flag. handleInput allows one input at a
 * time and keeps the scene retained while its handler runs.
 */
#include "engine/Director.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "engine/DrawContext.h"
#include "engine/GLView.h"
#include "engine/Menu.h"
#include "engine/Node.h"

namespace cocos2d {

// The frame timer: single-shot, started for the next frame only when one is due and the
// director is animating.
struct Director::Loop {
    QTimer timer;
    QElapsedTimer sinceLastFrame;
    bool animating = false;
};

Director* Director::getInstance() {
    static Director director;
    return &director;
}

Director::Director() : loop_(std::make_unique<Loop>()) {
    loop_->timer.setSingleShot(true);
    // Nothing restarts the timer by itself: the next frame runs only when requestFrame is called
    // again.
    QObject::connect(&loop_->timer, &QTimer::timeout, [this] { mainLoop(); });
}

Director::~Director() = default;

void Director::setOpenGLView(GLView* view) {
    // Setting the view it already has does nothing, not even a redraw.
    if (view == view_) {
        return;
    }
    if (view != nullptr) {
        view->retain();
    }
    if (view_ != nullptr) {
        view_->release();
    }
    view_ = view;
    needsRedraw_ = true;
    // A new view starts the animation; setting null does not stop it, end() does.
    if (view_ != nullptr) {
        startAnimation();
    }
}

void Director::setAnimationInterval(float seconds) {
    animationInterval_ = seconds;
}

void Director::startAnimation() {
    loop_->animating = true;
    requestFrame();
}

void Director::setNeedsRedraw() {
    needsRedraw_ = true;
    requestFrame();
}

void Director::requestFrame() {
    // Only one frame is pending at a time, so requests made while the timer runs are merged into
    // it.
    if (!loop_->animating || loop_->timer.isActive()) {
        return;
    }
    qint64 wait = 0;
    if (loop_->sinceLastFrame.isValid()) {
        // Example: an interval of 1/60 s rounds to 17 ms. With 5 ms since the last frame the wait
        // is 12 ms; after 30 ms it is 0. Before the first frame the clock is invalid, so the wait
        // is 0.
        const auto interval = static_cast<qint64>(std::lround(animationInterval_ * 1000));
        wait = std::max<qint64>(0, interval - loop_->sinceLastFrame.elapsed());
    }
    loop_->timer.start(static_cast<int>(wait));
}

void Director::stopAnimation() {
    loop_->animating = false;
    loop_->timer.stop();
}

bool Director::isAnimating() const {
    return loop_->animating;
}

Size Director::getWinSize() const {
    if (view_ == nullptr) {
        return {};
    }
    const Size& design = view_->getDesignResolutionSize();
    if (design.width > 0 && design.height > 0) {
        return design;
    }
    return view_->getFrameSize();
}

void Director::runWithScene(Scene* scene) {
    // The new scene is retained before the old one is released, so running the same scene again
    // does not free it.
    scene->retain();
    if (runningScene_ != nullptr) {
        runningScene_->release();
    }
    runningScene_ = scene;
    needsRedraw_ = true;
}

void Director::end() {
    stopAnimation();
    if (runningScene_ != nullptr) {
        runningScene_->release();
        runningScene_ = nullptr;
    }
    setOpenGLView(nullptr);
    AutoreleasePool::getInstance().clear();
}

template <typename Handle>
void Director::handleInput(Handle&& handle) {
    // An input that arrives while another is being handled is dropped, not queued.
    if (runningScene_ == nullptr || handlingInput_) {
        return;
    }
    // The scene is kept alive while its handler runs: a handler may show boxes and run the
    // loop.
    struct Handling {
        Handling(bool& flag, Scene& scene) : flag(flag), scene(scene) {
            flag = true;
            scene.retain();
        }
        Handling(const Handling&) = delete;
        Handling& operator=(const Handling&) = delete;
        ~Handling() {
            scene.release();
            flag = false;
        }
        bool& flag;
        Scene& scene;
    };
    // The destructor releases the scene and clears the flag when the handler returns, also if it
    // throws.
    const Handling handling(handlingInput_, *runningScene_);
    handle(handling.scene);
}

void Director::dispatchPointerPress(const Vec2& point) {
    handleInput([&point](Scene& scene) { scene.onPointerPress(point); });
}

void Director::dispatchPointerRelease(const Vec2& point) {
    handleInput([&point](Scene& scene) { scene.onPointerRelease(point); });
}

void Director::dispatchFilesDropped(const std::vector<std::string>& paths) {
    handleInput([&paths](Scene& scene) { scene.filesDropped(paths); });
}

void Director::dispatchKeyPress(const KeyPress& key) {
    handleInput([&key](Scene& scene) { scene.onKeyPress(key); });
}

namespace {

// Searches the whole subtree depth-first; the item pointer is only compared, never dereferenced.
bool holdsItem(const Node& node, const MenuItem* item) {
    for (const Node* child : node.getChildren()) {
        if (child == item || holdsItem(*child, item)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Director::activateItem(MenuItem* item) {
    handleInput([item](Scene& scene) {
        // An item that is not under the running scene, for example one from a scene since
        // replaced, is not activated.
        if (holdsItem(scene, item)) {
            item->activate();
        }
    });
}

void Director::drawScene(DrawContext& context) {
    // The first frame, and every exposure of the window, paints everything.
    context.painter().fillRect(context.painter().window(), Qt::black);
    if (runningScene_ != nullptr) {
        runningScene_->visit(context);
    }
    needsRedraw_ = false;
    ++totalFrames_;
}

// One frame: an unchanged scene is not drawn again.
void Director::mainLoop() {
    // Restarted at the start of the frame, so the next wait is measured from here.
    loop_->sinceLastFrame.restart();
    AutoreleasePool::getInstance().clear();
    // An unchanged scene is not repainted; drawScene clears the flag when the paint arrives.
    if (needsRedraw_ && view_ != nullptr) {
        view_->requestRedraw();
    }
}

}  // namespace cocos2d
