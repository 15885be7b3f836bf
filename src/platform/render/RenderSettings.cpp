#include "platform/render/RenderSettings.h"

#include "platform/engine/Engine.h"

#include <nlohmann/json.hpp>

namespace {
DisplayState& State() {
    return Engine::Current().display();
}
} // namespace

Color RenderSettings::fogColor() {
    return State().fogColor;
}

void RenderSettings::SetFogColor(Color color) {
    if (State().fogColor == color) {
        return;
    }
    State().fogColor = color;
    Engine::Current().trace().Record(
        "colour", {{"name", "fog"}, {"rgba", Trace::Rgba(color.r, color.g, color.b, color.a)}});
}

bool RenderSettings::fog() {
    return State().fog;
}
void RenderSettings::SetFog(bool enabled) {
    State().fog = enabled;
}
float RenderSettings::fogStartDistance() {
    return State().fogStart;
}
float RenderSettings::fogEndDistance() {
    return State().fogEnd;
}

void RenderSettings::SetFogDistances(float start, float end) {
    State().fogStart = start;
    State().fogEnd = end;
}
