#pragma once

#include "ui/SoundPlayer.h"

// Plays the perfect-landing sound through its own source, whose pitch rises with the
// perfect-landing streak and keeps the last value set.
class AudioManager_Pitch : public Cloneable<AudioManager_Pitch, SoundPlayer> {
public:
    static AudioManager_Pitch* instance;

    Clip perfectClip;

    void Awake() override;
    void OnDestroy() override;

    void PlayPerfectSound(int perfectCounter);
};
