/*
 * Adds two scale endpoints to UITweener, which does the timing.
 */
#pragma once

#include "platform/tween/UITweener.h"

#include <glm/glm.hpp>

// Tweens its node's local scale.
class TweenScale : public Cloneable<TweenScale, UITweener> {
public:
    // Defaults to one, since zero would collapse the node.
    glm::vec3 from{1.0f};
    glm::vec3 to{1.0f};

protected:
    void Apply(float easedFactor) override;
};
