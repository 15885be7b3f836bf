#pragma once

#include "platform/scene/Component.h"

// Steers the ball sideways under the player's drags.
class PlayerParent_Handler : public Behaviour<PlayerParent_Handler> {
public:
    static PlayerParent_Handler* instance;

    void Start() override;
    void OnDestroy() override;

    void StartPlayerMovement();
    void StartPlayerMovement_Continue();
    void StopPlayerMovement();
    void UnLockPlayerMovement();
};
