// Starts the program as `quilmere` does and prints how long it took, from the moment given on
// the command line (nanoseconds since the epoch, taken just before this process was started),
// until the window's first frame had been drawn; then closes the window.

#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "app/AppDelegate.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/GLView.h"

namespace {

long long nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class ProbeDelegate : public velto::brevane::AppDelegate {
public:
    explicit ProbeDelegate(long long started) : started_(started) {}

    bool applicationDidFinishLaunching() override {
        const bool launched = AppDelegate::applicationDidFinishLaunching();
        poll_ = [this] {
            auto* director = cocos2d::Director::getInstance();
            if (director->getTotalFrames() == 0) {
                QTimer::singleShot(1, poll_);
                return;
            }
            std::printf("first frame after %.1f ms\n",
                        static_cast<double>(nowNanoseconds() - started_) / 1e6);
            std::fflush(stdout);
            director->getOpenGLView()->getWindow()->close();
        };
        QTimer::singleShot(0, poll_);
        return launched;
    }

private:
    long long started_;
    std::function<void()> poll_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quilmere_first_frame_probe START_NANOSECONDS\n");
        return 2;
    }
    ProbeDelegate app(std::stoll(argv[1]));
    return cocos2d::Application::getInstance()->run();
}
