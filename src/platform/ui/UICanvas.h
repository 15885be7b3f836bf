#pragma once

#include <glm/glm.hpp>

// The virtual canvas widgets live on, origin at the screen centre, y up. It takes the
// screen's aspect and always holds a whole 720 × 1280 area: 720 units wide on screens taller
// than 9:16, 1280 units high on wider ones (square and landscape included). A layout made
// for a 9:16 portrait screen therefore keeps its size against the 3D view, whose field of
// view is vertical, on every screen, and the extra room goes to the sides or to the top and
// bottom.
class UICanvas {
public:
    static constexpr float kWidth = 720.0f;
    static constexpr float kHeight = 1280.0f;

    // The canvas of a screen of that many pixels.
    static glm::vec2 SizeFor(int pixelWidth, int pixelHeight);
    // The canvas of the running engine's screen.
    static float width();
    static float height();
    // Screen pixels (origin bottom-left) to canvas units.
    static glm::vec2 ScreenToCanvas(glm::vec2 pixel);
    // Canvas units per screen pixel, for turning finger movement into canvas movement.
    static float unitsPerPixel();
};
