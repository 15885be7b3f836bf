#pragma once

#include "platform/scene/Component.h"

#include <cstdint>
#include <optional>

class BoxCollider;
class GameObject;
class Player_Handler;

// The hints a new player sees once per install. On the first level, while the ball can be
// steered, a hand drags and "Land on your colour" shows until a landing the player steered
// onto their colour; before the first tank, "A tank swaps the colours" shows until the ball
// lands in one. Each goal met is stored ("HintSteerDone", "HintTankDone") at that moment,
// never when the hint shows, and no hint shows during a boost. It looks at the run after
// every frame's updates, so a hint comes and goes in the frame its cause does.
class FirstRunHints : public Cloneable<FirstRunHints> {
public:
    // Scene-configured; each is hidden and shown as a whole.
    GameObject* steerHint = nullptr;
    GameObject* tankHint = nullptr;

    void RemapReferences(const CloneMap& map) override;
    void LateUpdate() override;

private:
    void ReadGoals();
    void WatchSteering(const Player_Handler& ball, bool steerable);
    void WatchTanks(const Player_Handler& ball, bool steerable);
    static bool TankAhead(const Player_Handler& ball);
    static void Show(GameObject* hint, bool shown);

    // Where the steering stood last frame, and whether it moved since the last landing.
    float steerX_ = 0.0f;
    bool steered_ = false;
    int score_ = 0;
    // What the ball last landed on.
    const BoxCollider* landedOn_ = nullptr;
    // The goals as stored, and the store's count of writes when they were read.
    bool steerDone_ = false;
    bool tankDone_ = false;
    std::optional<std::uint64_t> goalsRead_;
};
