#pragma once

#include "platform/tween/UITweener.h"

// Tweens the alpha of the widget on its object, else of its world text, else of its mesh's
// own material (the renderer's copy, not the shared one), else of its panel.
class TweenAlpha : public Cloneable<TweenAlpha, UITweener> {
public:
    float from = 1.0f;
    float to = 1.0f;

protected:
    void Apply(float easedFactor) override;
};
