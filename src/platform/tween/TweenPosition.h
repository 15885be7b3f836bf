#pragma once

#include "platform/tween/UITweener.h"

#include <glm/glm.hpp>

// Tweens its node's local position; any node, a UI widget or a sliding 3D platform.
class TweenPosition : public Cloneable<TweenPosition, UITweener> {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};

protected:
    void Apply(float easedFactor) override;
};
