#pragma once

#include "platform/tween/TransformTweener.h"

// Tweens its node's local scale.
class TweenScale : public Cloneable<TweenScale, TransformTweener> {
public:
    TweenScale() : Cloneable(Transform::Local::Scale, glm::vec3(1.0f)) {}
};
