#pragma once

#include "platform/render/Color.h"
#include "platform/render/Material.h"

#include <string_view>

// Scene-wide look: linear fog, and patterns drawn by tag.
class RenderSettings {
public:
    static SurfacePattern tagPattern(std::string_view tag);
    // Objects of the tag draw with the pattern unless their material has one; None takes it
    // away. A change is traced as a "pattern" record.
    static void SetTagPattern(std::string_view tag, SurfacePattern pattern);
    static Color fogColor();
    static void SetFogColor(Color color);
    static bool fog();
    static void SetFog(bool enabled);
    static float fogStartDistance();
    static float fogEndDistance();
    static void SetFogDistances(float start, float end);
};
