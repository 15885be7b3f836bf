#pragma once

#include "platform/render/FontAtlas.h"

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

// How a label's text sits in its box, in the box's units: its lines and the size they are
// drawn at. Lines break at '\n'; text that may wrap also breaks at spaces, into lines no
// wider than the box. Text too wide or too tall for the box at its own size is drawn smaller,
// so it never spills out; wrapped text is made smaller only when its lines are too many.
struct TextFit {
    // From one line's middle to the next one's, in font sizes.
    static constexpr float kLineSpacing = 1.15f;
    // Below this share of its size, text is too small to read at a glance: a label that must
    // shrink further has a box too small for its text.
    static constexpr float kSmallestScale = 0.75f;

    std::vector<std::string> lines;
    float size = 0.0f;
    // size over the size asked for: 1 when the text fits as it is.
    float scale = 1.0f;

    static TextFit Of(const FontAtlas& font, std::string_view text, float fontSize, glm::vec2 box,
                      bool wrap);
    // The middle of line i of n, from the middle of the block, y up.
    static float LineOffset(std::size_t i, std::size_t n, float size);
};
