#pragma once

#include "platform/scene/Component.h"

#include <cstdint>

// Holds its node a fixed distance from the top or bottom edge of the canvas, whose height
// follows the screen's aspect, so a HUD keeps to the screen's edges on tall and short
// screens alike and after a resize. Only the world y is set; x and z stay as placed.
class UIAnchor : public Cloneable<UIAnchor> {
public:
    enum class Edge { Top, Bottom };

    Edge edge = Edge::Top;
    // Canvas units from the edge to the node's position, measured into the screen.
    float distance = 0.0f;

    void Start() override;
    void LateUpdate() override;

    // Puts the node where it belongs for the current screen.
    void Apply();

private:
    // The node's world, the screen and the anchoring when the node was last found in place:
    // while none of them changes it still is.
    struct Placed {
        std::uint64_t version = 0;
        int screenWidth = 0;
        int screenHeight = 0;
        Edge edge = Edge::Top;
        float distance = 0.0f;
        bool operator==(const Placed&) const = default;
    };
    Placed placed_;
};
