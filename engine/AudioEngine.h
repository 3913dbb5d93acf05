#pragma once

namespace cocos2d {

// The program plays no sound; this keeps the state that the application's lifecycle sets.
class AudioEngine {
public:
    AudioEngine() = delete;

    static void pauseAll();
    static void resumeAll();
    static void end();

    static bool isPaused();
    static bool isEnded();
};

}  // namespace cocos2d
