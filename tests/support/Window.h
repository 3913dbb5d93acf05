#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <functional>

#include "engine/Director.h"
#include "engine/GLView.h"

namespace quilmere::test {

// The program's window, as the director holds it.
inline QWidget* programWindow() {
    const auto* view = cocos2d::Director::getInstance()->getOpenGLView();
    return view != nullptr ? view->getWindow() : nullptr;
}

// Runs the event loop until `done` holds or the time is up; true when it held.
inline bool processEventsUntil(const std::function<bool()>& done, int milliseconds = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

inline void processEventsFor(int milliseconds) {
    processEventsUntil([] { return false; }, milliseconds);
}

}  // namespace quilmere::test
