// Starts the program as `quilmere` does and prints how long it took, from the moment given on
// the command line (nanoseconds since the epoch, taken just before this process was started),
// until the window's first frame had been drawn; then closes the window.

#include <QWidget>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/FirstFrame.h"
#include "engine/Application.h"

namespace {

long long nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quilmere_first_frame_probe START_NANOSECONDS\n");
        return 2;
    }
    const long long started = std::stoll(argv[1]);
    quilmere::bench::FirstFrameDelegate app([started](QWidget* window) {
        std::printf("first frame after %.1f ms\n",
                    static_cast<double>(nowNanoseconds() - started) / 1e6);
        std::fflush(stdout);
        window->close();
    });
    return cocos2d::Application::getInstance()->run();
}
