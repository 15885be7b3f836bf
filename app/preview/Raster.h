#pragma once

#include "platform/render/Color.h"
#include "platform/render/Image.h"

#include <glm/glm.hpp>
#include <string_view>

class FontAtlas;

// Drawing on the CPU into an Image: filled shapes and text, blended by the colour's alpha.
// Coordinates are pixels from the top left; whatever falls outside the image is dropped.
class Raster {
public:
    Raster(int width, int height, Color background);

    void FillRect(glm::vec2 min, glm::vec2 max, Color colour);
    // A one-pixel outline inside the box.
    void FrameRect(glm::vec2 min, glm::vec2 max, Color colour);
    void FillTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, Color colour);
    void FillDisc(glm::vec2 centre, float radius, Color colour);
    void Line(glm::vec2 from, glm::vec2 to, float width, Color colour);
    // Text in the font's distance field, left end of the baseline at the pen.
    void Text(const FontAtlas& font, std::string_view utf8, glm::vec2 pen, float size,
              Color colour);

    const Image& image() const { return image_; }

private:
    void Blend(int x, int y, Color colour, float coverage);
    float GlyphSample(const FontAtlas& font, glm::vec2 uv) const;

    Image image_;
};
