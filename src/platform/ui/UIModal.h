#pragma once

#include "platform/scene/Component.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

class Scene;
class Widget;

// Marks a screen (a dialog, a card, a panel) that takes every touch landing on the widget
// of its object: a control outside its own subtree and beneath it gets none there, and the
// touch's latest hit is the screen itself rather than nothing. Its own controls stay
// tappable whatever their depth.
class UIModal : public Cloneable<UIModal> {
public:
    // Its widget while it takes touches: enabled, visible and its object active; else null.
    const Widget* area() const;
    // Whether a touch at the canvas point lands on it.
    bool Covers(glm::vec2 point) const;
    // Whether it keeps the point (canvas units) from a control's widget.
    bool Shields(const Widget& control, glm::vec2 point) const;

    // The modals taking touches now, in the scene's order.
    static std::vector<const UIModal*> Active(const Scene& scene);
    // The topmost of them under the point, or null.
    static const UIModal* Topmost(const std::vector<const UIModal*>& modals, glm::vec2 point);
    // Why a finger could not tap the control at its centre: the modal over it, or nothing.
    static std::optional<std::string> WhyCovered(const Widget& control);
    static bool Shielded(const std::vector<const UIModal*>& modals, const Widget& control,
                         glm::vec2 point);

    void OnEnable() override;
    void OnDisable() override;
};
