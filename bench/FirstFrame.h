#pragma once

// The program launched as `quilmere` launches it, for the probes that time it: once the window's
// first frame has been drawn, the probe is handed the window.

#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/GLView.h"

namespace quilmere::bench {

class FirstFrameDelegate : public velto::brevane::AppDelegate {
public:
    explicit FirstFrameDelegate(std::function<void(QWidget*)> then) : then_(std::move(then)) {}

    bool applicationDidFinishLaunching() override {
        const bool launched = AppDelegate::applicationDidFinishLaunching();
        poll_ = [this] {
            auto* director = cocos2d::Director::getInstance();
            if (director->getTotalFrames() == 0) {
                QTimer::singleShot(1, poll_);
                return;
            }
            then_(director->getOpenGLView()->getWindow());
        };
        QTimer::singleShot(0, poll_);
        return launched;
    }

private:
    std::function<void(QWidget*)> then_;
    std::function<void()> poll_;
};

}  // namespace quilmere::bench
