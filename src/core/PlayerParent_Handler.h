#pragma once

#include "platform/scene/Component.h"

#include <glm/glm.hpp>
#include <string>

class GameObject;

// Steers the ball sideways under the player's drags, or the Left and Right keys while no finger
// is down; the ball itself only hops. The state is the per-frame handler installed: none means
// steering is off.
class PlayerParent_Handler : public Cloneable<PlayerParent_Handler> {
public:
    using ThisUpdate = void (PlayerParent_Handler::*)();

    static PlayerParent_Handler* instance;
    // How far sideways of the track's centre line the steering takes the ball.
    static constexpr float kLaneEdge = 2.5f;
    // How fast the keys steer, in world units a second: one lane, a tile's width, in 0.12 s,
    // as a quick drag does.
    static constexpr float kKeySpeed = 1.0f / 0.12f;

    PlayerParent_Handler();

    // The ball, carrying the Player_Handler.
    GameObject* ChildObj = nullptr;
    ThisUpdate thisUpdate = nullptr;
    // Only x ever changes.
    glm::vec3 nextPos{0.0f};
    // World units of sideways motion per pixel of drag.
    float moveFactor = 1.0f;
    // Object name of the start control's collider: a touch that last hit any other UI
    // collider was meant for another control and does not start play.
    std::string playButtonCollider;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void PlayButton();
    void StartPlay();
    void StartInput();
    void StartInput_Continue();
    void GetInput();
    void MouseHold(float _currPos);
    void KeyHold();
    void StartPlayerMovement();
    void StartPlayerMovement_Continue();
    void StopPlayerMovement();
    void LockPlayerMovement();
    void UnLockPlayerMovement();

private:
    void BeginRun();
    void ResetNode();
};
