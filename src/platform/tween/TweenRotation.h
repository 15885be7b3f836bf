#pragma once

#include "platform/tween/UITweener.h"

#include <glm/glm.hpp>

// Tweens its node's local Euler angles (degrees) axis by axis, so 180 to 360 is a half turn.
class TweenRotation : public Cloneable<TweenRotation, UITweener> {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};

protected:
    void Apply(float easedFactor) override;
};
