/*
 * Handles the engine's launch, background and exit calls. At launch it reuses the existing window
 * or creates a 900×480 one, fixes a 450×240 design resolution, picks a content scale from the
 * frame's height and runs the export scene. Going to the background stops frame drawing and pauses
 * all audio, and returning to the foreground undoes both. Destruction ends the audio engine.
 */
#include "app/AppDelegate.h"

#include <algorithm>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "scenes/ExportScene.h"

namespace velto::brevane {

namespace {

const cocos2d::Size designResolutionSize(450, 240);
const cocos2d::Size smallResolutionSize(450, 240);
const cocos2d::Size mediumResolutionSize(1024, 768);
const cocos2d::Size largeResolutionSize(2048, 1536);

// The smaller of the two ratios of a resolution to the design resolution.
float scaleOver(const cocos2d::Size& resolution) {
    // Taking the smaller ratio keeps both axes within the resolution; for medium this gives
    // min(1024/450, 768/240) = min(2.28, 3.2) ≈ 2.28.
    return std::min(resolution.width / designResolutionSize.width,
                    resolution.height / designResolutionSize.height);
}

}  // namespace

AppDelegate::~AppDelegate() {
    cocos2d::AudioEngine::end();
}

void AppDelegate::initGLContextAttrs() {
    cocos2d::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8, 0});
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto* director = cocos2d::Director::getInstance();
    auto* view = director->getOpenGLView();
    if (view == nullptr) {
        view = cocos2d::GLViewImpl::createWithRect(
            "Quilmere",
            cocos2d::Rect(0, 0, designResolutionSize.width * 2, designResolutionSize.height * 2),
            1.0f, false);
        director->setOpenGLView(view);
    }

    director->setAnimationInterval(1.0f / 60);
    view->setDesignResolutionSize(designResolutionSize.width, designResolutionSize.height,
                                  cocos2d::ResolutionPolicy::NO_BORDER);

    // The scale is chosen by frame height alone. The 900×480 window made above has height 480,
    // which is above 240 but not above 768, so it takes the medium factor of about 2.28.
    const float frameHeight = view->getFrameSize().height;
    if (frameHeight > mediumResolutionSize.height) {
        director->setContentScaleFactor(scaleOver(largeResolutionSize));
    } else if (frameHeight > smallResolutionSize.height) {
        director->setContentScaleFactor(scaleOver(mediumResolutionSize));
    } else {
        director->setContentScaleFactor(scaleOver(smallResolutionSize));
    }

    director->runWithScene(scenes::ExportScene::create());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    cocos2d::Director::getInstance()->stopAnimation();
    cocos2d::AudioEngine::pauseAll();
}

void AppDelegate::applicationWillEnterForeground() {
    cocos2d::Director::getInstance()->startAnimation();
    cocos2d::AudioEngine::resumeAll();
}

}  // namespace velto::brevane
