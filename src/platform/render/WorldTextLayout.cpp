/*
 * Projects a world text onto the canvas and appends its lines as label items. Add finds the point
 * and scale with See, sizes the block of lines from them, and lets Place settle the block's centre
 * before it makes an item. Place applies its moves in a fixed order, each starting from the last
 * one's result, so a later move can undo an earlier one. Canvas coordinates run from the centre, y
 * upwards, to canvasHalf_ on each side. The font is kept by pointer and must outlive the layout.
 */
#include "platform/render/WorldTextLayout.h"

#include "platform/render/FontAtlas.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace {
// Canvas units left between a moved text and what it keeps clear of.
constexpr float kGap = 8.0f;
constexpr float kLineSpacing = 1.15f;

// The views point into the caller's characters, which must outlive them. A newline at the end
// gives an empty last line that still takes height.
std::vector<std::string_view> Lines(std::string_view rest) {
    std::vector<std::string_view> lines;
    for (std::size_t cut; (cut = rest.find('\n')) != std::string_view::npos;
         rest = rest.substr(cut + 1)) {
        lines.push_back(rest.substr(0, cut));
    }
    lines.push_back(rest);
    return lines;
}
} // namespace

WorldTextLayout::WorldTextLayout(const FontAtlas& font, const glm::mat4& view,
                                 const glm::mat4& projection, float nearClip, glm::vec2 canvasHalf)
    : font_(&font), viewProjection_(projection * view), focal_(projection[1][1]),
      nearClip_(nearClip), canvasHalf_(canvasHalf) {}

std::optional<WorldTextLayout::Seen> WorldTextLayout::See(glm::vec3 world) const {
    glm::vec4 clip = viewProjection_ * glm::vec4(world, 1.0f);
    // With a perspective projection w is the depth in front of the camera, so a near plane above
    // zero also keeps the divisions below away from zero.
    if (clip.w <= nearClip_) {
        return std::nullopt;
    }
    // A focal_ of 2 at depth 10 on a canvas of half height 360 gives 2 / 10 * 360 = 72 canvas
    // units per world unit.
    return Seen{glm::vec2(clip) / clip.w * canvasHalf_, focal_ / clip.w * canvasHalf_.y};
}

void WorldTextLayout::Add(const TextMesh& text, std::vector<UIDrawItem>& items) const {
    const std::optional<Seen> seen = See(text.transform().position());
    if (!seen || text.text().empty()) {
        return;
    }
    const float worldScale = seen->scale * text.transform().lossyScale().y;
    const float lineHeight = text.characterSize * worldScale;
    Color colour = text.color;
    colour.a = std::clamp(colour.a * text.alpha, 0.0f, 1.0f);
    // A zero or negative scale ends here as well, and a fully transparent fill drops the outline
    // with it.
    if (lineHeight <= 0.0f || colour.a <= 0.0f) {
        return;
    }
    const std::vector<std::string_view> lines = Lines(text.text());
    const float spacing = lineHeight * kLineSpacing;
    const float outline = std::max(text.outlineWidth * worldScale, 0.0f);
    // Glyphs are drawn with the room their distances spread over round them.
    const float ink = font_->spread() / font_->bakeScale() * lineHeight;
    float width = 0.0f;
    for (std::string_view line : lines) {
        width = std::max(width, font_->Measure(line, lineHeight));
    }
    // Two lines of height 40 stand 46 apart, so with an ink of 5 the half height is 2 * 46 / 2 + 5
    // = 51.
    const glm::vec2 half(width * 0.5f + ink,
                         static_cast<float>(lines.size()) * spacing * 0.5f + ink);
    const glm::vec2 centre = Place(text, seen->at, half);
    Color ring = text.outlineColor;
    ring.a = std::clamp(ring.a * text.alpha, 0.0f, 1.0f);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        UIDrawItem item;
        item.kind = WidgetKind::Label;
        item.depth = INT_MIN;
        float offset =
            (static_cast<float>(lines.size() - 1) * 0.5f - static_cast<float>(i)) * spacing;
        item.rect = {centre + glm::vec2(0.0f, offset), glm::vec2(canvasHalf_.x * 2.0f, spacing)};
        item.color = colour;
        item.text = std::string(lines[i]);
        item.fontSize = lineHeight;
        item.outlineColor = ring;
        item.outlineWidth = outline;
        items.push_back(std::move(item));
    }
}

glm::vec2 WorldTextLayout::Place(const TextMesh& text, glm::vec2 centre, glm::vec2 half) const {
    const UIRect& above = text.clearAbove;
    if (above.size.x > 0.0f && above.size.y > 0.0f && above.Overlaps({centre, half * 2.0f})) {
        centre.y = above.max().y + half.y + kGap;
    }
    const TextMesh::Clearance& clear = text.clearOf;
    const std::optional<Seen> from = See(clear.from);
    const std::optional<Seen> to = See(clear.to);
    // The clearance is skipped when either end is not beyond the near plane, as its box needs
    // both.
    if (clear.radius > 0.0f && from && to) {
        const glm::vec2 reachFrom(from->scale * clear.radius);
        const glm::vec2 reachTo(to->scale * clear.radius);
        const glm::vec2 low = glm::min(from->at - reachFrom, to->at - reachTo);
        const glm::vec2 high = glm::max(from->at + reachFrom, to->at + reachTo);
        const UIRect capsule{(low + high) * 0.5f, high - low};
        if (capsule.Overlaps({centre, half * 2.0f})) {
            centre = Sideways(text, capsule, centre, half);
        }
    }
    return KeptInside(text, centre, half);
}

// With room on neither side, the text goes over the top of the clearance.
glm::vec2 WorldTextLayout::Sideways(const TextMesh& text, const UIRect& clearance, glm::vec2 centre,
                                    glm::vec2 half) const {
    const float right = clearance.max().x + kGap + half.x;
    const float left = clearance.min().x - kGap - half.x;
    const float wanted = text.clearOf.side >= 0 ? right : left;
    const float other = text.clearOf.side >= 0 ? left : right;
    if (FitsAcross(text, wanted, half.x)) {
        return {wanted, centre.y};
    }
    if (FitsAcross(text, other, half.x)) {
        return {other, centre.y};
    }
    return {centre.x, clearance.max().y + kGap + half.y};
}

bool WorldTextLayout::FitsAcross(const TextMesh& text, float x, float halfWidth) const {
    // A negative margin means no limit at the screen's edge.
    return text.screenMargin < 0.0f || std::abs(x) + halfWidth <= canvasHalf_.x - text.screenMargin;
}

glm::vec2 WorldTextLayout::KeptInside(const TextMesh& text, glm::vec2 centre,
                                      glm::vec2 half) const {
    if (text.screenMargin < 0.0f) {
        return centre;
    }
    // A block larger than the room would make this negative and the clamp's bounds cross; zero
    // centres it on that axis instead.
    const glm::vec2 room = glm::max(canvasHalf_ - text.screenMargin - half, glm::vec2(0.0f));
    return glm::clamp(centre, -room, room);
}
