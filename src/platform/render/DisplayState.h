#pragma once

#include "platform/render/Color.h"
#include "platform/render/Material.h"

#include <map>
#include <string>

// What the render facades read and write; one per engine.
struct DisplayState {
    int qualityLevel = 0;
    int targetFrameRate = -1;
    Color fogColor = Color::White();
    bool fog = false;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    // The pattern drawn on every object of a tag whose material has none of its own.
    std::map<std::string, SurfacePattern, std::less<>> tagPatterns;
};
