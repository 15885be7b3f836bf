/*
 * Works out a widget's place on the canvas, its final opacity and its rank among overlapping
 * widgets. The serial behind that rank comes from the current engine, so one must exist before a
 * widget is constructed or copied.
 */
#include "platform/ui/Widget.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIPanel.h"

#include <algorithm>

namespace {
constexpr float kNoScale = 1e-6f;
} // namespace

Widget::Widget() : serial_(NextSerial()) {}

// The colour goes straight into the field, so copying writes no colour record.
Widget::Widget(const Widget& other)
    : Cloneable(other), width(other.width), height(other.height), depth(other.depth),
      alpha(other.alpha), color_(other.color_), serial_(NextSerial()) {}

std::uint64_t Widget::NextSerial() {
    return Engine::Current().ui().NextSerial();
}

bool Widget::DrawsAbove(const Widget& other) const {
    return depth != other.depth ? depth > other.depth : serial_ > other.serial_;
}

void Widget::SetColor(Color value) {
    if (value == color_) {
        return;
    }
    color_ = value;
    // Record tests this too; asking first spares building the rgba value.
    if (Engine::Current().trace().enabled()) {
        Record("colour", "rgba", Trace::Rgba(value.r, value.g, value.b, value.a));
    }
}

void Widget::Record(std::string_view ev, std::string_view field, Trace::Fields value) const {
    if (!Engine::Current().trace().enabled()) {
        return;
    }
    Trace::Fields fields = Trace::Fields::object();
    fields["name"] = gameObject().name();
    fields[std::string(field)] = std::move(value);
    Engine::Current().trace().Record(ev, fields);
}

UIRect Widget::worldRect() const {
    glm::vec3 scale = transform().lossyScale();
    return {glm::vec2(transform().position()), glm::vec2(width * scale.x, height * scale.y)};
}

float Widget::finalAlpha() const {
    // Clamped after multiplying: an opaque colour with alpha 2 under a panel at 0.5 gives 1.
    return std::clamp(color_.a * alpha * UIPanel::AlphaAbove(gameObject()), 0.0f, 1.0f);
}

bool Widget::isScaledToNothing() const {
    glm::vec3 scale = transform().lossyScale();
    // The comparison is signed, so a negative scale also counts as nothing.
    return scale.x < kNoScale || scale.y < kNoScale || scale.z < kNoScale;
}

bool Widget::isVisible() const {
    return isActiveAndEnabled() && finalAlpha() > 0.0f && !isScaledToNothing();
}

bool Widget::Describe(UIDrawItem&) const {
    return false;
}
