#pragma once

#include "engine/Application.h"

namespace velto::brevane {

// Answers the engine's lifecycle: opens the window and shows the export screen at launch,
// pauses in the background, and ends the engine's audio at exit.
class AppDelegate : private cocos2d::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
};

}  // namespace velto::brevane
