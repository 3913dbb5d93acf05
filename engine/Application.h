#pragma once

namespace cocos2d {

// The one application. Its constructor makes it the current instance; `run` starts the
// toolkit, launches, and runs the main loop until the last window closes.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    static Application* getInstance();

    // Returns the exit status of the main loop.
    int run();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace cocos2d
