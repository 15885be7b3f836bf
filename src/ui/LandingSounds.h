#pragma once

#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"

#include <vector>

struct Landing;

// What the ball's landings sound like, each sound at its place among the landing's
// reactions, and the sound of a diamond collected. It listens to the ball from start-up, so
// it must start after the ball.
class LandingSounds : public Cloneable<LandingSounds> {
public:
    void Start() override;

private:
    static void Chime(const Landing& landing);
    static void Touch(const Landing& landing);
    static void JumpSound(const Landing& landing);
    static void BreakSound(const Landing& landing);

    std::vector<Subscription> listening_;
};
