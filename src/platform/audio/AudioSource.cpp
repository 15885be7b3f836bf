/*
 * Plays clips on the engine's audio device in two ways: a one-shot is handed over and forgotten,
 * while the source's own clip holds a voice that can be paused, stopped or made louder. A voice_
 * of 0 means there is none to control.
 */
#include "platform/audio/AudioSource.h"

#include "platform/engine/Engine.h"

#include <algorithm>
#include <nlohmann/json.hpp>

// voice_ and paused_ keep their defaults, so a copy can't pause or stop the original's voice.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other), clip(other.clip), loop(other.loop), volume_(other.volume_),
      pitch_(other.pitch_) {}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != 0) {
        Engine::Current().audio().device().SetVoiceGain(voice_, volume_);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        return;
    }
    // The scale is not clamped: volume 0.5 with scale 3 gives gain 1.5.
    float gain = volume_ * volumeScale;
    Record(*oneShot, gain);
    Engine::Current().audio().device().PlayOneShot(*oneShot, gain, pitch_);
}

void AudioSource::Play() {
    if (!clip) {
        return;
    }
    AudioDevice& device = Engine::Current().audio().device();
    // Stopped first, because its number is about to be overwritten.
    if (voice_ != 0) {
        device.StopVoice(voice_);
    }
    Record(*clip, volume_);
    voice_ = device.StartVoice(*clip, volume_, pitch_, loop);
    paused_ = false;
}

void AudioSource::Pause() {
    if (voice_ != 0 && !paused_) {
        Engine::Current().audio().device().PauseVoice(voice_);
        paused_ = true;
    }
}

void AudioSource::Stop() {
    if (voice_ != 0) {
        Engine::Current().audio().device().StopVoice(voice_);
        voice_ = 0;
        paused_ = false;
    }
}

// Otherwise a looping voice would play on with nothing holding its number.
void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Record(const AudioClip& played, float volume) const {
    Trace& trace = Engine::Current().trace();
    if (!trace.enabled()) {
        return;
    }
    trace.Record("sound", {{"source", gameObject().name()},
                           {"clip", played.name()},
                           {"volume", Trace::Num(volume)},
                           {"pitch", Trace::Num(pitch_)}});
}
