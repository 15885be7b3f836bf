#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The UI's icons drawn in code as coverage masks (255 inside, anti-aliased edges) in one
// single-channel texture, tinted by the widget's colour when drawn: "gear", "sound",
// "haptic", "sun", "night", "shield", "cross", "diamond", "character", "trophy", "retry",
// "next", "video", "splash" and "stripes". The plain shapes "rect", "rounded" and "circle" are not
// here: they are drawn exactly at any size and aspect instead.
class IconAtlas {
public:
    struct Cell {
        glm::vec2 uvMin;
        glm::vec2 uvMax;
    };

    static const IconAtlas& BuiltIn();
    static bool IsShape(std::string_view name);

    // Null for a name the atlas does not hold.
    const Cell* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    IconAtlas();

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::map<std::string, Cell, std::less<>> cells_;
};
