#pragma once

// The scene's shader stages: instanced meshes lit by one directional light with ambient,
// linear fog by eye distance, the round shadows of the frame's casters on surfaces facing
// up, and the surface patterns (cracks, stripes) drawn in a darker shade of an instance's
// colour; uPattern takes the values of SurfacePattern.
struct GlesSceneShader {
    static const char* const kVertex;
    static const char* const kFragment;
    // The length of the shadow uniform array; the frame's casters past it are not drawn.
    static constexpr int kMaxShadows = 4;
};
