/*
 * Holds the audio lifecycle flags in one lazily created static that every AudioEngine call shares;
 * nothing here plays sound.
 */
#include "engine/AudioEngine.h"

namespace cocos2d {

namespace {

struct AudioState {
    bool paused = false;
    bool ended = false;
};

AudioState& state() {
    static AudioState audio;
    return audio;
}

}  // namespace

void AudioEngine::pauseAll() {
    state().paused = true;
}
void AudioEngine::resumeAll() {
    state().paused = false;
}
// Ending also clears the pause, so isPaused reports false afterwards.
void AudioEngine::end() {
    state().paused = false;
    state().ended = true;
}
bool AudioEngine::isPaused() {
    return state().paused;
}
bool AudioEngine::isEnded() {
    return state().ended;
}

}  // namespace cocos2d
