#pragma once

#include "core/Landing.h"
#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>
#include <vector>

class GameObject;
class Transform;

// What the ball's landings look like: the splash mark left on the platform, the particle
// bursts, the perfect glow, the paint over the screen in a tank and the floating points,
// each at its place among the landing's reactions; the beat of a lost run; and the sparkle
// of a diamond. It listens
// to the ball from start-up, so it must start after the ball.
class LandingEffects : public Cloneable<LandingEffects> {
public:
    // Template of the mark left on a landed tile.
    GameObject* SplashEffectObj = nullptr;

    void Start() override;

    // A copy of the mark on `parent` (the landed platform, so that it rides along) at world
    // `pos` − (0, 0.25, 0), turned by a random multiple of 10°, for a perfect landing in a
    // colour drawn from the theme's splash colours; gone after 4 s. Then the ball's splash.
    void GenerateSplashEffect(Transform& parent, glm::vec3 pos, bool isPerfect);

private:
    void ClearBurst(const Landing& landing);
    void Mark(const Landing& landing);
    void Burst(const Landing& landing);
    void ScreenSplash(const Landing& landing);
    void Glow(const Landing& landing);
    void Points(const Landing& landing);

    std::vector<Subscription> listening_;
};
