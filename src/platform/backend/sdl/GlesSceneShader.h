#pragma once

#include "platform/render/Material.h"

#include <string>

// The scene's shader stages: instanced meshes lit by one directional light with ambient,
// linear fog by eye distance, the round shadows of the frame's casters on surfaces facing
// up, and the surface patterns (cracks, stripes) drawn in a darker shade of an instance's
// colour. Each pattern is a program of its own, PATTERN defined to its SurfacePattern, and
// so are the shadows, SHADOWS defined to 1 where they are drawn: a software rasterizer runs
// every branch for every pixel, so a pattern chosen by a uniform would cost each plain tile
// the cracks' search, and the shadows each tile that none reaches (ShadowReach) their sums.
struct GlesSceneShader {
    static const char* const kVertex;
    static const char* const kFragment;
    static std::string Fragment(SurfacePattern pattern, bool shadows);
    // The length of the shadow uniform array; the frame's casters past it are not drawn.
    static constexpr int kMaxShadows = 4;
};
