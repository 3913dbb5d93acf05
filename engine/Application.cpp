#include "engine/Application.h"

#include <QApplication>
#include <memory>

#include "engine/Director.h"

namespace cocos2d {

namespace {

Application* currentApplication = nullptr;

}  // namespace

Application::Application() {
    currentApplication = this;
}

Application::~Application() {
    if (currentApplication == this) {
        currentApplication = nullptr;
    }
}

Application* Application::getInstance() {
    return currentApplication;
}

int Application::run() {
    // The surface format must be in force before the toolkit opens any window.
    initGLContextAttrs();

    // The program takes no arguments; the toolkit gets only the program's name.
    static int argc = 1;
    static char name[] = "quilmere";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QApplication> toolkit;
    if (QApplication::instance() == nullptr) {
        toolkit = std::make_unique<QApplication>(argc, argv);
    }

    if (!applicationDidFinishLaunching()) {
        Director::getInstance()->end();
        return 0;
    }
    const int status = QApplication::exec();
    Director::getInstance()->end();
    return status;
}

}  // namespace cocos2d
