#pragma once

#include "platform/log/Trace.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIRect.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>

struct UIDrawItem;

// A rectangle of the UI canvas, pivot at its centre, placed at its object's world x, y.
// On its own it draws nothing and serves as the hit area of a button; labels, sprites and
// textures derive from it.
class Widget : public Cloneable<Widget> {
public:
    Widget();
    Widget(const Widget& other);

    // Size in canvas units before the object's world scale.
    float width = 100.0f;
    float height = 100.0f;
    // Higher depths draw over and take touches before lower ones.
    int depth = 0;
    // Multiplies the colour's own alpha; values above 1 draw as opaque. Not traced, as
    // tweens change it every frame.
    float alpha = 1.0f;

    Color color() const { return color_; }
    // Traced as a colour record when the value changes.
    void SetColor(Color value);

    // Creation order across all widgets; a copy counts as newly created.
    std::uint64_t serial() const { return serial_; }
    // The draw order, which is also the order touches reach widgets in: the higher depth
    // draws over the other, and at equal depths the later created.
    bool DrawsAbove(const Widget& other) const;

    UIRect worldRect() const;
    // Colour alpha × alpha × the alpha of every panel above, clamped to 0..1.
    float finalAlpha() const;
    // Enabled, active in the hierarchy, not fully transparent and not scaled to nothing on
    // any axis. Clipping by panels is not considered here.
    bool isVisible() const;
    bool isScaledToNothing() const;

    // Fills the kind-specific part of a draw item; false for a widget that draws nothing.
    virtual bool Describe(UIDrawItem& item) const;

protected:
    // A trace record of this widget's object: {"ev": ev, "name": object name, field: value}.
    void Record(std::string_view ev, std::string_view field, Trace::Fields value) const;

private:
    static std::uint64_t NextSerial();

    Color color_ = Color::White();
    std::uint64_t serial_;
};
