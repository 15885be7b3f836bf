#pragma once

#include "platform/tween/TransformTweener.h"

// Tweens its node's local Euler angles (degrees) axis by axis, so 180 to 360 is a half turn.
class TweenRotation : public Cloneable<TweenRotation, TransformTweener> {
public:
    TweenRotation() : Cloneable(Transform::Local::Rotation, glm::vec3(0.0f)) {}
};
