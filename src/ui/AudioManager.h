#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"

#include <memory>

// Plays the game's general sound effects through the audio source on its object, each at
// its own volume scale and only while "Sound" is on.
class AudioManager : public Behaviour<AudioManager> {
public:
    using Clip = std::shared_ptr<const AudioClip>;

    static AudioManager* instance;

    AudioSource* audioSource = nullptr;
    Clip touchSpikeClip;
    Clip deathClip;
    Clip levelClearClip;
    Clip waterSplashClip;
    Clip diamonCollectClip;
    Clip highJumpClip;
    Clip brickBreakClip;

    void Awake() override;
    void OnDestroy() override;

    void PlayTouchSpike();
    void PlayDeathSound();
    void PlayLevelClearSound();
    void PlayWaterSplashSound();
    void PlayDiamondCollectSound();
    void PlayHighJumpSound();
    void PlayBrickBreakSound();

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
    void PlayEffect(const Clip& clip, float volumeScale);
};
