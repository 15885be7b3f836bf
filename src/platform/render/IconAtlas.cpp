/*
 * Draws the icons from formulas into one coverage texture. Each icon is a function from a point to
 * a signed distance, built from a few primitives: min joins two shapes, max keeps what they share,
 * and max with a negated distance cuts one out. The constructor walks the table of icons, samples
 * each function at the texel centres of its own cell and records the cell's texture coordinates by
 * name. BuiltIn makes the atlas on first use, and nothing changes it afterwards.
 */
#include "platform/render/IconAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {
// Cells touch without a gap, so a shape should stay clear of the edges of its square or filtering
// may bleed it into the next cell.
constexpr int kCell = 96;
constexpr int kColumns = 8;
constexpr float kPi = std::numbers::pi_v<float>;

// Signed distances in the icon's square, which runs from -1 to 1 on both axes, y up;
// negative inside.
using Shape = std::function<float(glm::vec2)>;

float Circle(glm::vec2 p, glm::vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float round = 0.0f) {
    // The box is shrunk by the rounding and grown again at the end, so half is the full half size,
    // corners included. With half 0.3 and round 0.1, a point 0.5 to the right gives 0.3 - 0.1 =
    // 0.2. The rounding must not exceed the smaller half size.
    glm::vec2 q = glm::abs(p - centre) - half + round;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    glm::vec2 pa = p - a;
    glm::vec2 ba = b - a;
    // Clamping picks an end point for what lies beyond the segment, which gives the stroke round
    // caps.
    float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    // Distances stay squared until the end, so one root is enough. The list must not be empty, and
    // neighbouring corners must differ.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        glm::vec2 e = v[j] - v[i];
        glm::vec2 w = p - v[i];
        glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // The sign flips for each edge crossed by a level ray from the point, so an odd number of
        // crossings means inside, whichever way round the corners run. One height test includes
        // its end and the other does not, so a corner shared by two edges is not counted twice.
        bool c1 = p.y >= v[i].y;
        bool c2 = p.y < v[j].y;
        bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            s = -s;
        }
    }
    return s * std::sqrt(d);
}

// A ring of the given radius and half thickness, only where the angle (from +x, counter-
// clockwise) lies between from and to.
float Arc(glm::vec2 p, glm::vec2 centre, float radius, float halfWidth, float from, float to) {
    glm::vec2 q = p - centre;
    float angle = std::atan2(q.y, q.x);
    // atan2 gives -pi to pi. In Retry the arc starts near -2.64, so an angle of -3 becomes 3.28,
    // which is past its end at 1.57 and is measured to the end points instead.
    if (angle < from) {
        angle += 2.0f * kPi;
    }
    if (angle >= from && angle <= to) {
        return std::abs(glm::length(q) - radius) - halfWidth;
    }
    // Outside the angles the nearest part is one of the two ends, which are thereby rounded.
    glm::vec2 a = centre + radius * glm::vec2(std::cos(from), std::sin(from));
    glm::vec2 b = centre + radius * glm::vec2(std::cos(to), std::sin(to));
    return std::min(glm::length(p - a), glm::length(p - b)) - halfWidth;
}

// Turns the point clockwise, which makes the shape measured with it appear turned
// counter-clockwise by the angle.
glm::vec2 Rotate(glm::vec2 p, float angle) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

float Gear(glm::vec2 p) {
    float d = Circle(p, {0, 0}, 0.56f);
    for (int i = 0; i < 8; ++i) {
        glm::vec2 q = Rotate(p, static_cast<float>(i) * kPi / 4.0f);
        // One tooth is described at the top and met by the turned point. Teeth run from 0.48 to
        // 0.88, so they start inside the disc of radius 0.56 and leave no seam.
        d = std::min(d, Box(q, {0.0f, 0.68f}, {0.13f, 0.2f}, 0.04f));
    }
    return std::max(d, -Circle(p, {0, 0}, 0.24f));
}

float Sound(glm::vec2 p) {
    float d = Box(p, {-0.5f, 0.0f}, {0.16f, 0.22f}, 0.03f);
    d = std::min(d,
                 Polygon(p, {{-0.36f, 0.22f}, {0.02f, 0.56f}, {0.02f, -0.56f}, {-0.36f, -0.22f}}));
    d = std::min(d, Arc(p, {0.02f, 0.0f}, 0.36f, 0.07f, -0.8f, 0.8f));
    return std::min(d, Arc(p, {0.02f, 0.0f}, 0.66f, 0.07f, -0.8f, 0.8f));
}

float Haptic(glm::vec2 p) {
    // The absolute value turns the filled body into an outline, 0.07 to each side of its edge.
    float d = std::abs(Box(p, {0, 0}, {0.3f, 0.56f}, 0.12f)) - 0.07f;
    d = std::min(d, Segment(p, {0.0f, -0.4f}, {0.0f, -0.4f}, 0.06f));
    for (float side : {-1.0f, 1.0f}) {
        d = std::min(d, Segment(p, {side * 0.56f, -0.3f}, {side * 0.56f, 0.3f}, 0.06f));
        d = std::min(d, Segment(p, {side * 0.78f, -0.18f}, {side * 0.78f, 0.18f}, 0.06f));
    }
    return d;
}

float Sun(glm::vec2 p) {
    float d = Circle(p, {0, 0}, 0.36f);
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * kPi / 4.0f;
        glm::vec2 dir(std::cos(a), std::sin(a));
        d = std::min(d, Segment(p, 0.54f * dir, 0.8f * dir, 0.07f));
    }
    return d;
}

float Night(glm::vec2 p) {
    // A disc with a second, shifted disc cut out of it leaves a crescent.
    return std::max(Circle(p, {0, 0}, 0.62f), -Circle(p, {0.34f, 0.24f}, 0.52f));
}

float Shield(glm::vec2 p) {
    // Subtracting a constant from the distance grows the polygon by that much and rounds its
    // corners; the diamond and the next arrow do the same.
    return Polygon(
               p,
               {{-0.58f, 0.62f}, {0.58f, 0.62f}, {0.58f, 0.05f}, {0.0f, -0.72f}, {-0.58f, 0.05f}}) -
           0.05f;
}

float Cross(glm::vec2 p) {
    return std::min(Segment(p, {-0.52f, -0.52f}, {0.52f, 0.52f}, 0.13f),
                    Segment(p, {-0.52f, 0.52f}, {0.52f, -0.52f}, 0.13f));
}

float Diamond(glm::vec2 p) {
    return Polygon(
               p,
               {{-0.42f, 0.48f}, {0.42f, 0.48f}, {0.76f, 0.12f}, {0.0f, -0.74f}, {-0.76f, 0.12f}}) -
           0.03f;
}

float Character(glm::vec2 p) {
    return std::min(Circle(p, {0.0f, 0.36f}, 0.27f), Box(p, {0.0f, -0.45f}, {0.52f, 0.34f}, 0.3f));
}

float Trophy(glm::vec2 p) {
    // The half-plane below y = 0.66 cuts the top off the disc, whose lowest point is at 0.62 - 0.5
    // = 0.12.
    float cup = std::max(Circle(p, {0.0f, 0.62f}, 0.5f), p.y - 0.66f);
    cup = std::min(cup, Box(p, {0.0f, 0.52f}, {0.5f, 0.14f}));
    float d = std::min(cup, Box(p, {0.0f, -0.12f}, {0.08f, 0.22f}));
    d = std::min(d, Box(p, {0.0f, -0.5f}, {0.34f, 0.1f}, 0.03f));
    for (float side : {-1.0f, 1.0f}) {
        // From -pi to pi the arc is a whole ring.
        d = std::min(d, Arc(p, {side * 0.5f, 0.38f}, 0.18f, 0.05f, -kPi, kPi));
    }
    return d;
}

float Retry(glm::vec2 p) {
    float d = Arc(p, {0, 0}, 0.52f, 0.1f, -kPi + 0.5f, kPi * 0.5f);
    // The arc ends at a quarter turn, straight above the centre. Running counter-clockwise it
    // moves left there, so the arrowhead points to -x.
    glm::vec2 end(0.0f, 0.52f);
    return std::min(d, Polygon(p, {end + glm::vec2(-0.02f, 0.28f), end + glm::vec2(-0.02f, -0.28f),
                                   end + glm::vec2(-0.34f, 0.0f)}));
}

float Next(glm::vec2 p) {
    return Polygon(p, {{-0.36f, 0.56f}, {0.56f, 0.0f}, {-0.36f, -0.56f}}) - 0.06f;
}

float Video(glm::vec2 p) {
    return std::min(Box(p, {-0.16f, 0.0f}, {0.46f, 0.36f}, 0.1f),
                    Polygon(p, {{0.32f, 0.0f}, {0.8f, 0.34f}, {0.8f, -0.34f}}));
}

float Splash(glm::vec2 p) {
    float a = std::atan2(p.y, p.x);
    // The radius depends on the angle. Whole multiples of it make the rim close where atan2 jumps
    // from pi to -pi. The result is not an exact distance, only one with the right sign.
    float rim = 0.62f + 0.12f * std::sin(5.0f * a) + 0.07f * std::cos(9.0f * a + 1.0f);
    float d = glm::length(p) - rim;
    d = std::min(d, Circle(p, {0.78f, 0.52f}, 0.1f));
    return std::min(d, Circle(p, {-0.7f, -0.66f}, 0.08f));
}

// A hand pointing up, as a finger on the screen.
float Hand(glm::vec2 p) {
    float d = Box(p, {0.06f, -0.42f}, {0.34f, 0.3f}, 0.16f);
    d = std::min(d, Segment(p, {-0.14f, -0.25f}, {-0.14f, 0.7f}, 0.12f));
    d = std::min(d, Segment(p, {0.08f, -0.2f}, {0.08f, 0.02f}, 0.11f));
    d = std::min(d, Segment(p, {0.26f, -0.24f}, {0.26f, -0.04f}, 0.1f));
    d = std::min(d, Segment(p, {0.42f, -0.28f}, {0.42f, -0.12f}, 0.09f));
    return std::min(d, Segment(p, {-0.26f, -0.42f}, {-0.5f, -0.2f}, 0.1f));
}

// A tile with slanted stripes across it.
float Stripes(glm::vec2 p) {
    const float tile = Box(p, {0, 0}, {0.62f, 0.62f}, 0.14f);
    // The factor is 1 / sqrt(2), which makes this a true distance across the diagonal stripes.
    const float along = (p.x + p.y) * 0.70710678f;
    const float period = 0.44f;
    // Distance to the nearest stripe's middle: 0.5 is nearest to 0.44, so 0.06 - 0.1 = -0.04 lies
    // inside. Stripes are 0.2 wide with gaps of 0.24.
    const float stripe = std::abs(along - period * std::round(along / period)) - 0.1f;
    // The stripes are clipped to the tile, then joined with its outline.
    return std::min(std::abs(tile) - 0.06f, std::max(tile, stripe));
}

const std::vector<std::pair<std::string, Shape>>& Icons() {
    // The order decides which cell an icon gets. A new entry needs a name of its own, as the atlas
    // keeps the first of two equal names.
    static const std::vector<std::pair<std::string, Shape>> icons = {
        {"gear", Gear},           {"sound", Sound},   {"haptic", Haptic},   {"sun", Sun},
        {"night", Night},         {"shield", Shield}, {"cross", Cross},     {"diamond", Diamond},
        {"character", Character}, {"trophy", Trophy}, {"retry", Retry},     {"next", Next},
        {"video", Video},         {"splash", Splash}, {"stripes", Stripes}, {"hand", Hand},
    };
    return icons;
}
} // namespace

IconAtlas::IconAtlas() {
    const auto& icons = Icons();
    // Rounds up: 16 icons in 8 columns give (16 + 7) / 8 = 2 rows, a texture of 768 by 192.
    int rows = (static_cast<int>(icons.size()) + kColumns - 1) / kColumns;
    width_ = kColumns * kCell;
    height_ = rows * kCell;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    // One texel of the cell is this many units of the icon's square.
    const float unit = 2.0f / static_cast<float>(kCell);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        glm::ivec2 corner(static_cast<int>(i) % kColumns * kCell,
                          static_cast<int>(i) / kColumns * kCell);
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                // Samples at the texel's centre. Row 0 is the top of the icon, so y is turned
                // over.
                glm::vec2 p(-1.0f + (static_cast<float>(x) + 0.5f) * unit,
                            1.0f - (static_cast<float>(y) + 0.5f) * unit);
                // The distance in texels becomes a soft edge one texel wide: on the outline
                // coverage is 0.5, stored as 128, and half a texel inside it is full.
                float coverage = std::clamp(0.5f - icons[i].second(p) / unit, 0.0f, 1.0f);
                pixels_[static_cast<std::size_t>(corner.y + y) * static_cast<std::size_t>(width_) +
                        static_cast<std::size_t>(corner.x + x)] =
                    static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
            }
        }
        glm::vec2 texel(1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_));
        // Cell 9 sits in column 1 of row 1, so its corner (96, 96) becomes (0.125, 0.5).
        cells_.emplace(icons[i].first, Cell{glm::vec2(corner) * texel,
                                            glm::vec2(corner + glm::ivec2(kCell)) * texel});
    }
}

const IconAtlas& IconAtlas::BuiltIn() {
    static const IconAtlas atlas;
    return atlas;
}

bool IconAtlas::IsShape(std::string_view name) {
    // These names are not in the table, so Find returns null for them.
    return name == "rect" || name == "rounded" || name == "circle";
}

const IconAtlas::Cell* IconAtlas::Find(std::string_view name) const {
    // The map's transparent comparison finds a string_view without building a string. The pointer
    // returned is valid as long as the atlas is.
    auto it = cells_.find(name);
    return it != cells_.end() ? &it->second : nullptr;
}

std::vector<std::string> IconAtlas::Names() const {
    // Names come out in the map's sorted order, not in the order of the cells.
    std::vector<std::string> names;
    for (const auto& [name, cell] : cells_) {
        names.push_back(name);
    }
    return names;
}
