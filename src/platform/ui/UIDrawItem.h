#pragma once

#include "platform/render/Color.h"
#include "platform/ui/UIRect.h"

#include <optional>
#include <string>

class Widget;

enum class WidgetKind { Label, Sprite, Texture };
enum class TextAlignment { Left, Center, Right };
enum class FillDirection { Horizontal, Vertical, Radial360 };

// One visible widget as a renderer needs it, in canvas units. Strings are copies, so a
// list stays valid while the frame's callbacks change the widgets.
struct UIDrawItem {
    const Widget* widget = nullptr;
    WidgetKind kind = WidgetKind::Sprite;
    int depth = 0;
    UIRect rect;
    // World rotation about the screen's axis, degrees counter-clockwise.
    float angle = 0.0f;
    // The widget's colour with its own and its panels' alpha folded into a, clamped to 0..1.
    Color color;
    // The intersection of the clipping panels above it; nothing when none clips.
    std::optional<UIRect> clip;

    std::string text;
    float fontSize = 0.0f;
    TextAlignment alignment = TextAlignment::Center;
    // A ring of this colour round the glyphs, this many canvas units wide (0 for none), so
    // text reads on any background.
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;

    std::string iconSet;
    std::string spriteName;
    float fillAmount = 1.0f;
    FillDirection fillDirection = FillDirection::Horizontal;
    bool invertFill = false;

    std::string textureName;
};
