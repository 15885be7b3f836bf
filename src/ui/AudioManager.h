#pragma once

#include "platform/scene/Component.h"

// Plays the game's sound effects.
class AudioManager : public Behaviour<AudioManager> {
public:
    static AudioManager* instance;

    void Start() override;
    void OnDestroy() override;

    void PlayDeathSound();
    void PlayLevelClearSound();
};
