/*
 * Setters for the view; only a background colour that differs from the current one reaches the
 * engine's trace, so repeated sets add no entries.
 */
#include "platform/render/Camera.h"

#include "platform/engine/Engine.h"

#include <nlohmann/json.hpp>

void Camera::SetFieldOfView(float degrees) {
    fieldOfView_ = degrees;
}

void Camera::SetBackgroundColor(Color color) {
    if (color == background_) {
        return;
    }
    background_ = color;
    Engine::Current().trace().Record(
        "colour",
        {{"name", "background"}, {"rgba", Trace::Rgba(color.r, color.g, color.b, color.a)}});
}
