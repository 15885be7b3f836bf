#pragma once

#include <glm/glm.hpp>

// The virtual canvas widgets live on: 720 units wide, origin at the screen centre, y up;
// its height follows the running engine's screen aspect.
class UICanvas {
public:
    static constexpr float kWidth = 720.0f;

    static float height();
    // Screen pixels (origin bottom-left) to canvas units.
    static glm::vec2 ScreenToCanvas(glm::vec2 pixel);
    // Canvas units per screen pixel, for turning finger movement into canvas movement.
    static float unitsPerPixel();
};
