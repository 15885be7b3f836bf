#pragma once

#include "platform/tween/UITweener.h"

// Tweens the alpha of the widget on its object, or of its panel when it has no widget.
class TweenAlpha : public Cloneable<TweenAlpha, UITweener> {
public:
    float from = 1.0f;
    float to = 1.0f;

protected:
    void Apply(float easedFactor) override;
};
