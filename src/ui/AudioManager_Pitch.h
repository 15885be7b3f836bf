#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

#include <memory>

// Plays the perfect-landing sound through its own source, whose pitch rises with the
// perfect-landing streak and keeps the last value set.
class AudioManager_Pitch : public Behaviour<AudioManager_Pitch> {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    static AudioManager_Pitch* instance;

    AudioSource* audioSource = nullptr;
    Clip perfectClip;

    void Awake() override;
    void OnDestroy() override;

    void PlayPerfectSound(int perfectCounter);

    // Plain playback of the source; these ignore "Sound".
    void SetClip(const Clip& clip);
    void PlaySingleSound(const Clip& clip, float volume = 1.0f);
    void PlayMusic();
    void StopMusic();
    void PauseMusic();
    // Clamped to 0..1.
    void SetVolume(float volume);

private:
    // Throws when the object has no audio source, which ends only the calling handler.
    AudioSource& source() const;
};
