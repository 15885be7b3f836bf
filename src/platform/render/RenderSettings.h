/*
 * Static accessors for fog settings kept in the current engine's display state; the class itself
 * holds no data.
 */
#pragma once

#include "platform/render/Color.h"

// Scene-wide look: linear fog.
class RenderSettings {
public:
    static Color fogColor();
    static void SetFogColor(Color color);
    static bool fog();
    static void SetFog(bool enabled);
    static float fogStartDistance();
    static float fogEndDistance();
    static void SetFogDistances(float start, float end);
};
