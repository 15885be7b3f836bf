#pragma once

#include "platform/render/UiVertex.h"

#include <cstddef>
#include <glm/glm.hpp>
#include <optional>
#include <span>

// Where a frame's UI paints over the screen whole: the pixels of an opaque box (a plain or
// rounded rectangle in full colour, unturned, without a radial fill) far enough inside its
// edges, corners and clip that it covers each of them entirely. Nothing drawn there before
// the box shows, as the box's colour replaces it (a dialog's card over its dim layer).
struct UiCover {
    // Whole pixels from the bottom left: x, y, width, height.
    glm::ivec4 pixels{0};
    // Where the box's four vertices start.
    std::size_t firstVertex = 0;

    // The largest such area of the quads, if any.
    static std::optional<UiCover> Of(std::span<const UiVertex> vertices);
};
