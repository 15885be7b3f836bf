#pragma once

#include "platform/scene/Component.h"

#include <functional>

class UIPanel;

// A horizontal scroller for the cells that are children of its node: the clipping panel
// found from its node upwards is dragged by the first finger when the touch starts inside
// the clip rectangle, and when the finger lifts after moving, the scroller springs to the
// cell nearest the view centre. Choosing a cell (by a drag or CenterOn) reports it to
// onCenter at once, before the spring has arrived.
class UICenterOnChild : public Cloneable<UICenterOnChild> {
public:
    UICenterOnChild() = default;
    // A copy keeps its settings; onCenter and what it was doing stay with the original.
    UICenterOnChild(const UICenterOnChild& other)
        : Cloneable(other), springStrength(other.springStrength) {}

    // How fast the spring closes the distance, per second; 0 or less arrives at once.
    float springStrength = 8.0f;
    std::function<void(GameObject*)> onCenter;

    // The cell last chosen; null before any, or once it is no longer a child.
    GameObject* centeredObject() const;
    // Springs the view so the child comes to its centre; throws std::invalid_argument for
    // an object that is not a child of this node.
    void CenterOn(GameObject& child);
    // Centres on the active child nearest the view centre, if any.
    void Recenter();

    void Update() override;

private:
    UIPanel* panel() const;
    // The object's x offset from the view centre, in the panel's own units.
    float OffsetFromCenter(const UIPanel& view, const GameObject& object) const;
    // Slides the contents by dx panel units, keeping the clip rectangle in place.
    static void Scroll(UIPanel& view, float dx);
    void FollowFinger(UIPanel& view);
    void Spring(UIPanel& view);

    GameObject* centered_ = nullptr;
    bool springing_ = false;
    bool dragging_ = false;
    bool dragged_ = false;
};
