/*
 * Finds the largest block of pixels that one opaque UI box paints completely. Of takes the
 * vertices four at a time; CoverOf turns away quads that are turned, translucent, radially filled
 * or not boxes, then intersects the quad, the box's middle clear of its corners, and the clip. Of
 * equal areas the earlier quad is kept.
 */
#include "platform/render/UiCover.h"

#include <cmath>

namespace {
// Pixels kept clear of where a box's coverage falls below whole (half a pixel inside its
// edge), for the rasterizer's sums.
constexpr float kInset = 1.5f;

long long Area(const UiCover& cover) {
    return static_cast<long long>(cover.pixels.z) * cover.pixels.w;
}

std::optional<UiCover> CoverOf(std::span<const UiVertex, 4> corner, std::size_t first) {
    const UiVertex& v = corner[0];
    const bool box = static_cast<int>(v.shape.x + 0.5f) <= UiVertex::Rounded;
    const bool unturned = corner[0].position.y == corner[1].position.y &&
                          corner[1].position.x == corner[2].position.x &&
                          corner[2].position.y == corner[3].position.y &&
                          corner[3].position.x == corner[0].position.x;
    if (!box || !unturned || v.color.a != 1.0f || v.extra.x < 1.0f) {
        return std::nullopt;
    }
    // The quad, the box's corners rounded off, and the clip, each kept clear of.
    const glm::vec2 centre = v.position - v.local;
    // A half size of 100 by 40 with radius 28 leaves 72 by 12, a rectangle no rounded corner
    // touches.
    const glm::vec2 solid = glm::vec2(v.shape.y, v.shape.z) - v.shape.w;
    const glm::vec2 from =
        glm::max(glm::max(glm::min(corner[0].position, corner[2].position), centre - solid),
                 glm::vec2(v.clip.x, v.clip.y)) +
        glm::vec2(kInset);
    const glm::vec2 to =
        glm::min(glm::min(glm::max(corner[0].position, corner[2].position), centre + solid),
                 glm::vec2(v.clip.z, v.clip.w)) -
        glm::vec2(kInset);
    // Rounds inwards to whole pixels: 10.5 to 20.5 becomes 11 to 20, nine pixels.
    const glm::vec2 start(std::ceil(from.x), std::ceil(from.y));
    const glm::vec2 end(std::floor(to.x), std::floor(to.y));
    if (!(end.x > start.x && end.y > start.y)) {
        return std::nullopt;
    }
    return UiCover{glm::ivec4(start, end - start), first};
}
} // namespace

std::optional<UiCover> UiCover::Of(std::span<const UiVertex> vertices) {
    std::optional<UiCover> largest;
    for (std::size_t first = 0; first + 4 <= vertices.size(); first += 4) {
        const std::optional<UiCover> cover = CoverOf(vertices.subspan(first).first<4>(), first);
        if (cover && (!largest || Area(*cover) > Area(*largest))) {
            largest = cover;
        }
    }
    return largest;
}
