/*
 * Reads and sets the one volume over all sound, tracing the value after clamping: 1.5 is recorded
 * as 1.
 */
#include "platform/audio/AudioListener.h"

#include "platform/engine/Engine.h"

#include <algorithm>
#include <nlohmann/json.hpp>

float AudioListener::volume() {
    return Engine::Current().audio().volume();
}

void AudioListener::SetVolume(float volume) {
    float clamped = std::clamp(volume, 0.0f, 1.0f);
    Engine::Current().audio().SetVolume(clamped);
    Engine::Current().trace().Record("volume", {{"value", Trace::Num(clamped)}});
}
