#pragma once

#include "platform/scene/Component.h"

// The ball: its state, its hops and what each landing does.
class Player_Handler : public Behaviour<Player_Handler> {
public:
    static Player_Handler* instance;

    void Start() override;
    void OnDestroy() override;

    void InitializePlayer();
    void InitializePlayer_Continue();
    void AssignCharacter();
    void StartMovement();
    int score = 0;
    int currentStep = 0;
    int perfectCounter = 0;
    bool isBoost = false;
    int boostCounter = 0;
    float ballSpeed = 0.0f;
    float yPos = 0.0f;
};
