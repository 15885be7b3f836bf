/*
 * Paints shapes and text into an RGBA image in memory, with y growing downwards. A shape first
 * narrows its work to a clipped span of pixels, then passes each pixel with a coverage to Blend,
 * which does all the writing after the constructor's fill. Frames are built from rectangles and
 * lines from triangles, so they follow the same rules. Nothing is kept between calls but the
 * pixels, so the order of calls decides what lies on top.
 */
#include "preview/Raster.h"

#include "platform/render/FontAtlas.h"

#include <algorithm>
#include <cmath>

namespace {
// Clamping comes first, so a value outside 0 to 1 cannot wrap around in the byte; 0.5 becomes 128.
std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The sign tells on which side of the line from a to b the point p lies; zero means on the line.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// The pixels whose centres a box may cover, clipped to the image.
struct Span {
    // x1 and y1 are one past the last pixel.
    int x0, y0, x1, y1;
};

// Rounds outwards: 2.3 to 4.1 gives pixels 2, 3 and 4. A box wholly outside the image gives an end
// no greater than its start, so the callers' loops do nothing.
Span Covering(glm::vec2 min, glm::vec2 max, const Image& image) {
    return {std::max(0, static_cast<int>(std::floor(min.x))),
            std::max(0, static_cast<int>(std::floor(min.y))),
            std::min(image.width, static_cast<int>(std::ceil(max.x))),
            std::min(image.height, static_cast<int>(std::ceil(max.y)))};
}
} // namespace

Raster::Raster(int width, int height, Color background) {
    image_.width = width;
    image_.height = height;
    // Widened before multiplying, so a large image does not overflow int.
    image_.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < image_.rgba.size(); i += 4) {
        image_.rgba[i] = Byte(background.r);
        image_.rgba[i + 1] = Byte(background.g);
        image_.rgba[i + 2] = Byte(background.b);
        image_.rgba[i + 3] = 255;
    }
}

void Raster::Blend(int x, int y, Color colour, float coverage) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || coverage <= 0.0f) {
        return;
    }
    // Coverage scales the colour's own opacity. Black at 0.55 with full coverage turns a channel
    // of 200 into 200 * 0.45 = 90. The pixel's alpha byte is left alone, so the image stays
    // opaque.
    const float alpha = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    std::uint8_t* pixel = image_.rgba.data() + (static_cast<std::size_t>(y) * image_.width + x) * 4;
    const float source[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c) {
        pixel[c] = Byte(source[c] * alpha + pixel[c] / 255.0f * (1.0f - alpha));
    }
}

// Edges are not softened: a pixel the rectangle only partly covers is painted in full.
void Raster::FillRect(glm::vec2 min, glm::vec2 max, Color colour) {
    const Span span = Covering(min, max, image_);
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            Blend(x, y, colour, 1.0f);
        }
    }
}

void Raster::FrameRect(glm::vec2 min, glm::vec2 max, Color colour) {
    FillRect(min, {max.x, min.y + 1.0f}, colour);
    FillRect({min.x, max.y - 1.0f}, max, colour);
    // The sides stop short of the top and bottom bars, so a translucent colour is not blended
    // twice at the corners.
    FillRect({min.x, min.y + 1.0f}, {min.x + 1.0f, max.y - 1.0f}, colour);
    FillRect({max.x - 1.0f, min.y + 1.0f}, {max.x, max.y - 1.0f}, colour);
}

// A pixel belongs to the triangle when its centre does, whichever way the corners turn.
void Raster::FillTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color colour) {
    const Span span = Covering(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)), image_);
    // The sign of the whole triangle flips the three edge tests when the corners run the other
    // way. A centre exactly on an edge counts as inside.
    const float turn = Cross(a, b, c) < 0.0f ? -1.0f : 1.0f;
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            const glm::vec2 p{x + 0.5f, y + 0.5f};
            if (turn * Cross(a, b, p) >= 0.0f && turn * Cross(b, c, p) >= 0.0f &&
                turn * Cross(c, a, p) >= 0.0f) {
                Blend(x, y, colour, 1.0f);
            }
        }
    }
}

void Raster::FillDisc(glm::vec2 centre, float radius, Color colour) {
    const Span span = Covering(centre - radius - 1.0f, centre + radius + 1.0f, image_);
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            const float d = glm::length(glm::vec2{x + 0.5f, y + 0.5f} - centre);
            // The edge fades over one pixel: with a radius of 2.5 a centre 2 away is fully
            // covered, 2.5 away half and 3 away not at all. The span is grown by a pixel to hold
            // that fade.
            Blend(x, y, colour, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
        }
    }
}

void Raster::Line(glm::vec2 from, glm::vec2 to, float width, Color colour) {
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    // Two equal points have no direction, and the division by length below needs one.
    if (length <= 0.0f) {
        return;
    }
    // Half the width, at right angles to the line; the two triangles split the resulting rectangle
    // along its diagonal.
    const glm::vec2 side = glm::vec2{-along.y, along.x} / length * (width * 0.5f);
    FillTriangle(from - side, from + side, to + side, colour);
    FillTriangle(from - side, to + side, to - side, colour);
}

float Raster::GlyphSample(const FontAtlas& font, glm::vec2 uv) const {
    // Takes the nearest lower texel without smoothing. The clamp matters at uv = 1, which would
    // otherwise index one past the last column or row.
    const int x = std::clamp(static_cast<int>(uv.x * font.width()), 0, font.width() - 1);
    const int y = std::clamp(static_cast<int>(uv.y * font.height()), 0, font.height() - 1);
    return font.pixels()[static_cast<std::size_t>(y) * font.width() + x];
}

// Coverage from the distance field as the window's text shader takes it.
void Raster::Text(const FontAtlas& font, std::string_view utf8, glm::vec2 pen, float size,
                  Color colour) {
    // Converts a step of the field's value into coverage at this text size. The glyph's edge is at
    // 128, where coverage is 0.5; if perValue is 0.25, values of 126 and below give 0 and 130 and
    // above give 1.
    const float perValue = font.spread() / 128.0f * size / font.bakeScale();
    for (const FontAtlas::Placed& placed : font.Layout(utf8, size)) {
        const FontAtlas::Glyph& glyph = *placed.glyph;
        const glm::vec2 box = glyph.size * size;
        // A glyph without width has nothing to paint and would cause a division by zero below.
        if (box.x <= 0.0f) {
            continue;
        }
        // The pen sits on the baseline and glyph origins count upwards, so both the origin and the
        // height are subtracted to find the top: pen 26, origin -2 and height 10 give 18.
        const glm::vec2 min{pen.x + placed.origin.x, pen.y - placed.origin.y - box.y};
        const Span span = Covering(min, min + box, image_);
        for (int y = span.y0; y < span.y1; ++y) {
            for (int x = span.x0; x < span.x1; ++x) {
                const glm::vec2 t = (glm::vec2{x + 0.5f, y + 0.5f} - min) / box;
                const float value = GlyphSample(font, glm::mix(glyph.uvMin, glyph.uvMax, t));
                Blend(x, y, colour, std::clamp(0.5f + (value - 128.0f) * perValue, 0.0f, 1.0f));
            }
        }
    }
}
