#pragma once

#include "platform/event/Subscription.h"
#include "ui/SoundPlayer.h"

// Plays the game's general sound effects through the audio source on its object, each at
// its own volume scale and only while "Sound" is on; and a click for every tap on a control.
class AudioManager : public Cloneable<AudioManager, SoundPlayer> {
public:
    static AudioManager* instance;

    Clip touchSpikeClip;
    Clip deathClip;
    Clip levelClearClip;
    Clip waterSplashClip;
    Clip diamonCollectClip;
    Clip highJumpClip;
    Clip brickBreakClip;
    Clip buttonClickClip;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PlayTouchSpike();
    void PlayDeathSound();
    void PlayLevelClearSound();
    void PlayWaterSplashSound();
    void PlayDiamondCollectSound();
    void PlayHighJumpSound();
    void PlayBrickBreakSound();
    void PlayButtonClick();

private:
    void PlayEffect(const Clip& clip, float volumeScale);

    Subscription tapped_;
};
