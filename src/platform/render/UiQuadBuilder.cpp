/*
 * Turns the UI's draw items into vertices, four to a quad, in the items' order. Build first sets
 * the scale from canvas units to pixels, which AddLabel and AddImage rely on, then gives each item
 * a Placement and passes it on by kind. Both work in pixels from the widget's centre and leave the
 * turn to AddQuad, so fills and text layout need not deal with rotation. The vertices live in a
 * member that the next Build clears, so the returned reference shows only the latest call's quads.
 */
#include "platform/render/UiQuadBuilder.h"

#include "platform/log/Debug.h"
#include "platform/ui/UICanvas.h"

#include <algorithm>
#include <cmath>

// Where one widget lands on the screen: its centre and half size in pixels and its turn.
struct UiQuadBuilder::Placement {
    glm::vec2 centre;
    glm::vec2 half;
    float cosine;
    float sine;
    // Screen pixels, low corner in xy and high corner in zw; it does not turn with the widget.
    glm::vec4 clip;

    // A point given in pixels from the widget's centre, before its turn.
    glm::vec2 ToScreen(glm::vec2 local) const {
        return centre +
               glm::vec2(cosine * local.x - sine * local.y, sine * local.x + cosine * local.y);
    }
};

const std::vector<UiVertex>& UiQuadBuilder::Build(std::span<const UIDrawItem> items, int width,
                                                  int height) {
    vertices_.clear();
    pixelsPerUnit_ = static_cast<float>(width) / UICanvas::SizeFor(width, height).x;
    glm::vec2 screenCentre(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
    for (const UIDrawItem& item : items) {
        float radians = item.angle * 3.14159265f / 180.0f;
        // The bounds of plus and minus 1e9 stand for no clip.
        Placement at{screenCentre + item.rect.center * pixelsPerUnit_,
                     item.rect.size * 0.5f * pixelsPerUnit_, std::cos(radians), std::sin(radians),
                     glm::vec4(-1e9f, -1e9f, 1e9f, 1e9f)};
        if (item.clip) {
            glm::vec2 low = screenCentre + item.clip->min() * pixelsPerUnit_;
            glm::vec2 high = screenCentre + item.clip->max() * pixelsPerUnit_;
            at.clip = glm::vec4(low, high);
        }
        if (item.kind == WidgetKind::Label) {
            AddLabel(item, at);
            continue;
        }
        const std::string& name =
            item.kind == WidgetKind::Sprite ? item.spriteName : item.textureName;
        // Shape names count only for sprites; a texture called "rect" is looked up in the atlas.
        if (item.kind == WidgetKind::Sprite && IconAtlas::IsShape(name)) {
            UiVertex::Mode mode = name == "rect"      ? UiVertex::Solid
                                  : name == "rounded" ? UiVertex::Rounded
                                                      : UiVertex::Ellipse;
            AddImage(item, at, mode, glm::vec2(0.0f), glm::vec2(0.0f));
        } else if (const IconAtlas::Cell* cell = icons_->Find(name)) {
            AddImage(item, at, UiVertex::Icon, cell->uvMin, cell->uvMax);
        } else if (!name.empty()) {
            // A widget with an empty name that matches no cell is passed over without a log line.
            Unknown(item.kind == WidgetKind::Sprite ? "sprite" : "texture", name);
        }
    }
    return vertices_;
}

void UiQuadBuilder::Unknown(const std::string& what, const std::string& name) {
    // The key carries the kind, so one name missing both as a sprite and as a texture is logged
    // twice.
    if (unknown_.insert(what + "/" + name).second) {
        Debug::Log("no " + what + " image named '" + name + "' to draw");
    }
}

void UiQuadBuilder::AddLabel(const UIDrawItem& item, const Placement& at) {
    float size = item.fontSize * pixelsPerUnit_;
    if (item.text.empty() || size <= 0.0f) {
        return;
    }
    float width = font_->Measure(item.text, size);
    float startX = item.alignment == TextAlignment::Left    ? -at.half.x
                   : item.alignment == TextAlignment::Right ? at.half.x - width
                                                            : -width * 0.5f;
    // Puts the middle between ascent and descent on the widget's centre: ascent 0.8 and descent
    // -0.2 at size 100 give a baseline of -30.
    float baseline = -(font_->ascent() + font_->descent()) * 0.5f * size;
    UiVertex common{};
    common.color = glm::vec4(item.color.r, item.color.g, item.color.b, item.color.a);
    common.shape = glm::vec4(UiVertex::Text, at.half.x, at.half.y, 0.0f);
    common.clip = at.clip;
    // Distance per texture value: spread texels over 128 values, texels scaled to pixels.
    // An outline reaches at most most of the way to where the glyph's distances end.
    const float reach = font_->spread() * size / font_->bakeScale();
    const float outline = std::clamp(item.outlineWidth * pixelsPerUnit_, 0.0f, 0.8f * reach);
    common.extra = glm::vec4(0.0f, 0.0f, reach / 128.0f, outline);
    common.outline = glm::vec4(item.outlineColor.r, item.outlineColor.g, item.outlineColor.b,
                               item.outlineColor.a);
    for (const FontAtlas::Placed& placed : font_->Layout(item.text, size)) {
        glm::vec2 low(startX + placed.origin.x, baseline + placed.origin.y);
        glm::vec2 high = low + placed.glyph->size * size;
        // A glyph without width has nothing to draw and gets no quad.
        if (placed.glyph->size.x > 0.0f) {
            // The glyph's top row is v = uvMin.y, drawn at the top of its box.
            AddQuad(at, low, high, {placed.glyph->uvMin.x, placed.glyph->uvMax.y},
                    {placed.glyph->uvMax.x, placed.glyph->uvMin.y}, common);
        }
    }
}

void UiQuadBuilder::AddImage(const UIDrawItem& item, const Placement& at, UiVertex::Mode mode,
                             glm::vec2 uvMin, glm::vec2 uvMax) {
    UiVertex common{};
    common.color = glm::vec4(item.color.r, item.color.g, item.color.b, item.color.a);
    // The radius is 28 canvas units, or half the shorter side when the box is too small for that.
    float radius = mode == UiVertex::Rounded
                       ? std::min(std::min(at.half.x, at.half.y), 28.0f * pixelsPerUnit_)
                       : 0.0f;
    // The shape holds the whole widget's half size even when a fill cuts the quad below; UiCover
    // relies on that to find the box's corners.
    common.shape = glm::vec4(mode, at.half.x, at.half.y, radius);
    common.clip = at.clip;
    common.extra = glm::vec4(1.0f, item.invertFill ? 1.0f : 0.0f, 0.0f, 0.0f);
    glm::vec2 low = -at.half;
    glm::vec2 high = at.half;
    // The texture's top row is v = uvMin.y, drawn at the top of the quad.
    glm::vec2 uvLow(uvMin.x, uvMax.y);
    glm::vec2 uvHigh(uvMax.x, uvMin.y);
    float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (item.kind == WidgetKind::Sprite && fill < 1.0f) {
        int axis = item.fillDirection == FillDirection::Vertical ? 1 : 0;
        if (item.fillDirection == FillDirection::Radial360) {
            common.extra.x = fill;
        } else if (!item.invertFill) {
            // From -50 to 50 with a fill of 0.25 the high edge moves to -25, and the texture
            // coordinate moves by the same share, so the image is cut rather than squeezed.
            high[axis] = low[axis] + (high[axis] - low[axis]) * fill;
            uvHigh[axis] = uvLow[axis] + (uvHigh[axis] - uvLow[axis]) * fill;
        } else {
            // Inverted, the high edge stays and the low one moves, to 25 in the same example.
            low[axis] = high[axis] - (high[axis] - low[axis]) * fill;
            uvLow[axis] = uvHigh[axis] - (uvHigh[axis] - uvLow[axis]) * fill;
        }
        if (fill <= 0.0f) {
            return;
        }
    }
    AddQuad(at, low, high, uvLow, uvHigh, common);
}

void UiQuadBuilder::AddQuad(const Placement& at, glm::vec2 low, glm::vec2 high, glm::vec2 uvLow,
                            glm::vec2 uvHigh, const UiVertex& common) {
    // Goes round the quad from its low corner; UiCover's test for an unturned quad counts on this
    // order.
    const glm::vec2 corners[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
    const glm::vec2 uvs[4] = {uvLow, {uvHigh.x, uvLow.y}, uvHigh, {uvLow.x, uvHigh.y}};
    for (int i = 0; i < 4; ++i) {
        UiVertex v = common;
        v.position = at.ToScreen(corners[i]);
        v.uv = uvs[i];
        v.local = corners[i];
        vertices_.push_back(v);
    }
}
