#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string_view>
#include <vector>

// A font's glyphs baked once into one single-channel texture as signed distances (128 on
// the outline, more inside), so text stays sharp at any size. Covers printable ASCII,
// Latin-1 and the punctuation of European typesetting; any other character draws as '?'.
class FontAtlas {
public:
    struct Glyph {
        // In the texture, 0..1.
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        // The glyph's box relative to the pen on the baseline, y up, at a pixel height of 1.
        glm::vec2 offset{0.0f};
        glm::vec2 size{0.0f};
        float advance = 0.0f;
    };
    // One glyph of laid-out text: where its box goes, in the units of the pixel height asked
    // for, from the start of the baseline.
    struct Placed {
        const Glyph* glyph;
        glm::vec2 origin;
    };

    // Both throw RenderError when the bytes are not a font stb_truetype can read.
    static void Check(const std::vector<std::uint8_t>& ttf);
    static FontAtlas Bake(const std::vector<std::uint8_t>& ttf);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // How far the distances spread past the outline, in texture pixels.
    float spread() const { return spread_; }
    // Glyph size in texture pixels per unit of pixel height.
    float bakeScale() const { return bakeScale_; }
    // Above and below the baseline at a pixel height of 1 (descent is negative).
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }

    // Text given as UTF-8; advances include kerning.
    std::vector<Placed> Layout(std::string_view utf8, float pixelHeight) const;
    float Measure(std::string_view utf8, float pixelHeight) const;
    // Whether every character of the text (valid UTF-8; line breaks aside) has its glyph.
    bool Covers(std::string_view utf8) const;

private:
    const Glyph& Find(char32_t c) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    float spread_ = 0.0f;
    float bakeScale_ = 0.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    std::map<char32_t, Glyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, float> kerning_;
};
