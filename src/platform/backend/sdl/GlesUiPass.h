#pragma once

#include "platform/backend/sdl/GlesProgram.h"
#include "platform/backend/sdl/GlesTexture.h"
#include "platform/render/RenderFrame.h"

#include <memory>

// Draws a run of a frame's UI quads over whatever is in the target in one call: solid,
// rounded and elliptic shapes measured in pixels, icon masks and distance-field text,
// tinted, with each quad's clip rectangle and radial fill.
class GlesUiPass {
public:
    GlesUiPass();
    GlesUiPass(const GlesUiPass&) = delete;
    GlesUiPass& operator=(const GlesUiPass&) = delete;
    ~GlesUiPass();

    // The vertices from first up to end; true when it drew anything.
    bool Draw(const RenderFrame& frame, std::size_t first, std::size_t end);

private:
    void UploadTextures(const RenderFrame& frame);
    void EnsureIndices(std::size_t quads);

    GlesProgram program_;
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    std::size_t indexQuads_ = 0;
    const FontAtlas* fontSource_ = nullptr;
    const IconAtlas* iconSource_ = nullptr;
    std::unique_ptr<GlesTexture> font_;
    std::unique_ptr<GlesTexture> icons_;
};
