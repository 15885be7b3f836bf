#pragma once

#include "platform/render/FontAtlas.h"
#include "platform/render/IconAtlas.h"
#include "platform/render/UiVertex.h"
#include "platform/ui/UIDrawItem.h"

#include <set>
#include <span>
#include <string>
#include <vector>

// Turns the UI's draw list into quads in screen pixels: the 720-unit canvas, origin at the
// screen's centre, scaled to the screen's width. Labels become one quad per glyph; sprites
// and textures one quad each, cut short by a horizontal or vertical fill. A sprite or
// texture name with nothing to draw is skipped with one log line per name.
class UiQuadBuilder {
public:
    UiQuadBuilder(const FontAtlas& font, const IconAtlas& icons = IconAtlas::BuiltIn())
        : font_(&font), icons_(&icons) {}

    // Four vertices per quad, in drawing order.
    const std::vector<UiVertex>& Build(std::span<const UIDrawItem> items, int width, int height);

    const FontAtlas& font() const { return *font_; }
    const IconAtlas& icons() const { return *icons_; }

private:
    struct Placement;

    void AddLabel(const UIDrawItem& item, const Placement& at);
    void AddImage(const UIDrawItem& item, const Placement& at, UiVertex::Mode mode, glm::vec2 uvMin,
                  glm::vec2 uvMax);
    void AddQuad(const Placement& at, glm::vec2 low, glm::vec2 high, glm::vec2 uvLow,
                 glm::vec2 uvHigh, const UiVertex& common);
    void Unknown(const std::string& what, const std::string& name);

    const FontAtlas* font_;
    const IconAtlas* icons_;
    std::vector<UiVertex> vertices_;
    float pixelsPerUnit_ = 1.0f;
    std::set<std::string> unknown_;
};
