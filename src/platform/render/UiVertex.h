#pragma once

#include <glm/glm.hpp>

// One corner of a UI quad, in screen pixels from the bottom left.
struct UiVertex {
    enum Mode : int { Solid = 0, Rounded = 1, Ellipse = 2, Icon = 3, Text = 4 };

    glm::vec2 position;
    // Into the icon or font texture (Icon and Text only).
    glm::vec2 uv;
    // Pixels from the centre of the widget's own rectangle, unrotated, for the shapes and
    // the radial fill.
    glm::vec2 local;
    glm::vec4 color;
    // Mode, the rectangle's half width and half height, and the corner radius, in pixels.
    glm::vec4 shape;
    // Drawn only inside this pixel rectangle: min x, min y, max x, max y.
    glm::vec4 clip;
    // Radial fill: the fraction shown (1 for none) and 1 when it runs anticlockwise;
    // Text: pixels of distance per unit of the font texture's value (z) and the width of
    // the outline in pixels (w, 0 for none).
    glm::vec4 extra;
    // Text: the outline's colour.
    glm::vec4 outline;
};
