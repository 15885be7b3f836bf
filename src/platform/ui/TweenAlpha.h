#pragma once

#include "platform/tween/UITweener.h"

#include <cstddef>

// Tweens the alpha of the widget on its object, else of its world text, else of its mesh's
// own material (the renderer's copy, not the shared one), else of its panel.
class TweenAlpha : public Cloneable<TweenAlpha, UITweener> {
public:
    TweenAlpha() = default;
    // A copy looks for its own target.
    TweenAlpha(const TweenAlpha& other) : Cloneable(other), from(other.from), to(other.to) {}

    float from = 1.0f;
    float to = 1.0f;

protected:
    void Apply(float easedFactor) override;
    // A world text's alpha is only ever drawn, so where nothing is drawn it is not worked out.
    void Show(float factor) override;

private:
    enum class Kind { None, Widget, Text, Mesh, Panel };
    // The target found last, and the object's components as they were then: it is looked
    // for again when it is destroyed or a component came or went.
    struct Target {
        Kind kind = Kind::None;
        Component* component = nullptr;
        std::size_t count = 0;
        const Component* last = nullptr;
    };

    const Target& FindTarget();

    Target target_;
};
