#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/UIRect.h"

#include <glm/glm.hpp>
#include <optional>

// Groups the widgets below it: their alpha is multiplied by the panel's, and when clipping
// is on only the part inside the clip rectangle is drawn and can be touched. A scroller
// moves the panel's node and shifts clipOffset the opposite way, so the clip rectangle
// stays where it is on screen while the contents slide under it.
class UIPanel final : public Cloneable<UIPanel> {
public:
    float alpha = 1.0f;
    bool clipping = false;
    // The clip rectangle in the panel's own units, before clipOffset.
    glm::vec2 clipCenter{0.0f};
    glm::vec2 clipSize{0.0f};
    glm::vec2 clipOffset{0.0f};

    // The clip rectangle on the canvas, through the panel's world position and scale.
    UIRect worldClipRect() const;
    // The centre of what the panel shows, in the panel's own units.
    glm::vec2 viewCenter() const { return clipCenter + clipOffset; }

    // Product of the alphas of the enabled panels on the object and its ancestors.
    static float AlphaAbove(const GameObject& object);
    // Intersection of the clip rectangles of the clipping panels on the object and its
    // ancestors; nothing when none clips.
    static std::optional<UIRect> ClipAbove(const GameObject& object);
    // The nearest enabled panel on the object or its ancestors.
    static UIPanel* Find(const GameObject& object);
};
