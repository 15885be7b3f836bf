#pragma once

#include "platform/render/RenderFrame.h"

#include <GLES3/gl3.h>

// The picture of a scene that stands still (the track behind a menu or a dialog), copied
// out of the window's framebuffer once it is the same in two frames in a row, so the frames
// that show it again copy it back instead of drawing it. Only where both copies keep every
// bit: a window without multisampling, 8 bits a colour channel and linear colour.
class GlesSceneCache {
public:
    enum class Use {
        // Draw the scene into the window.
        Draw,
        // Draw the scene into the window, then Keep it.
        Keep,
        // The cache holds this scene: Show it.
        Show,
    };

    GlesSceneCache() = default;
    GlesSceneCache(const GlesSceneCache&) = delete;
    GlesSceneCache& operator=(const GlesSceneCache&) = delete;
    ~GlesSceneCache();

    // What to do with the frame's scene.
    Use Take(const RenderFrame& frame);
    // Copies what the window holds into the cache.
    void Keep();
    // Copies the cache into the window.
    void Show() const;

private:
    static bool Exact();
    void Resize(int width, int height);

    // Unknown until the first frame asks.
    int exact_ = -1;
    RenderFrame kept_;
    bool pictured_ = false;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    int width_ = 0;
    int height_ = 0;
};
