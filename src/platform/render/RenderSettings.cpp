/*
 * Reads and changes the look settings kept in the current engine's DisplayState; nothing is stored
 * here, so an engine must be current. A tag's pattern and the fog colour are first compared with
 * the stored value, and only a real change is written and traced, while the fog switch and
 * distances are written without a trace.
 */
#include "platform/render/RenderSettings.h"

#include "platform/engine/Engine.h"

namespace {
DisplayState& State() {
    return Engine::Current().display();
}

const char* NameOf(SurfacePattern pattern) {
    switch (pattern) {
    case SurfacePattern::Cracks:
        return "cracks";
    case SurfacePattern::Stripes:
        return "stripes";
    case SurfacePattern::None:
        break;
    }
    return "none";
}
} // namespace

SurfacePattern RenderSettings::tagPattern(std::string_view tag) {
    const auto& patterns = State().tagPatterns;
    auto it = patterns.find(tag);
    return it != patterns.end() ? it->second : SurfacePattern::None;
}

void RenderSettings::SetTagPattern(std::string_view tag, SurfacePattern pattern) {
    if (tagPattern(tag) == pattern) {
        return;
    }
    auto& patterns = State().tagPatterns;
    // None is kept as a missing entry. The early return has ruled out a tag that has no pattern,
    // so find gives a real entry here; erasing end() would be undefined.
    if (pattern == SurfacePattern::None) {
        patterns.erase(patterns.find(tag));
    } else {
        patterns.insert_or_assign(std::string(tag), pattern);
    }
    Engine::Current().trace().Record("pattern",
                                     {{"tag", std::string(tag)}, {"value", NameOf(pattern)}});
}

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
