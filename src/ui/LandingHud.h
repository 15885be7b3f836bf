#pragma once

#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"

#include <vector>

struct Landing;

// What the HUD shows of the ball's run: the combo label and the score as landings score, the
// combo label fading when the run ends or the level is cleared, the progress bar as each
// descent moves the step on. It listens to the ball from start-up, so it must start after
// the ball.
class LandingHud : public Cloneable<LandingHud> {
public:
    void Start() override;

private:
    static void Combo(const Landing& landing);
    static void Score(const Landing& landing);
    static void ComboOff(const Landing& landing);

    std::vector<Subscription> listening_;
};
