#pragma once

#include "platform/render/Color.h"

// What the render facades read and write; one per engine.
struct DisplayState {
    int qualityLevel = 0;
    int targetFrameRate = -1;
    Color fogColor = Color::White();
    bool fog = false;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
};
