#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

#include <memory>

// What both sound players share: the audio source on their object and its plain
// playback, which ignores "Sound".
class SoundPlayer : public Component {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    AudioSource* audioSource = nullptr;

    void SetClip(const Clip& clip);
    void PlaySingleSound(const Clip& clip, float volume = 1.0f);
    void PlayMusic();
    void StopMusic();
    void PauseMusic();
    // Clamped to 0..1.
    void SetVolume(float volume);

protected:
    // Throws when the object has no audio source, which ends only the calling handler.
    AudioSource& source() const;
};
