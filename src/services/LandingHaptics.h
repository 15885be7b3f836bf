#pragma once

#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"

#include <vector>

struct Landing;

// What the ball's landings feel like, through the services facade: a light tap for every
// landing that scores through the combo, a heavy one for a jump pad. It listens to the ball
// from start-up, so it must start after the ball.
class LandingHaptics : public Cloneable<LandingHaptics> {
public:
    void Start() override;

private:
    static void Buzz(const Landing& landing);
    static void Launch(const Landing& landing);

    std::vector<Subscription> listening_;
};
