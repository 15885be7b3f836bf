#pragma once

#include "platform/tween/TransformTweener.h"

// Tweens its node's local position; any node, a UI widget or a sliding 3D platform.
class TweenPosition : public Cloneable<TweenPosition, TransformTweener> {
public:
    TweenPosition() : Cloneable(Transform::Local::Position, glm::vec3(0.0f)) {}
};
