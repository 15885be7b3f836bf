#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/scene/Component.h"

#include <memory>

// Plays clips from its object. Every play is traced as a "sound" record with the object's
// name, the clip's name, the volume (source volume times the one-shot's scale) and the
// pitch at that moment.
class AudioSource : public Cloneable<AudioSource> {
public:
    AudioSource() = default;
    // A copy shares the clip but not what the original is playing.
    AudioSource(const AudioSource& other);

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;

    float volume() const { return volume_; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }

    // An overlapping play of the clip at volume x volumeScale; a null clip plays nothing.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    // The source's own clip: Play starts it from the beginning, Pause holds it, Stop ends it.
    void Play();
    void Pause();
    void Stop();

    void OnDestroy() override;

private:
    void Record(const AudioClip& played, float volume) const;

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    AudioDevice::Voice voice_ = 0;
    bool paused_ = false;
};
