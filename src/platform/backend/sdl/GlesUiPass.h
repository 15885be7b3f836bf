#pragma once

#include "platform/backend/sdl/GlesProgram.h"
#include "platform/backend/sdl/GlesTexture.h"
#include "platform/backend/sdl/GlesUiShader.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/UiRuns.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

// Draws a stretch of a frame's UI quads over whatever is in the target: solid, rounded and
// elliptic shapes measured in pixels, icon masks and distance-field text, tinted, with each
// quad's clip rectangle and radial fill; one draw for each run of quads that one program
// draws (UiRuns). The programs are built one a draw as they are first wanted.
class GlesUiPass {
public:
    GlesUiPass();
    GlesUiPass(const GlesUiPass&) = delete;
    GlesUiPass& operator=(const GlesUiPass&) = delete;
    ~GlesUiPass();

    // The vertices from first up to end, but for the pixels of the hole (x, y, width,
    // height) when there is one; the number of draws it took.
    int Draw(const RenderFrame& frame, std::size_t first, std::size_t end,
             const std::optional<glm::ivec4>& hole = std::nullopt);

private:
    void UploadTextures(const RenderFrame& frame);
    void EnsureIndices(std::size_t quads);
    const GlesProgram& Build(int index);
    // The program of a shape and fill, or the one for every shape while that is not built;
    // builds one if this draw has built none.
    const GlesProgram& Program(int index);
    // The rectangles round the hole that the screen holds.
    void Around(const RenderFrame& frame, const glm::ivec4& hole);

    std::array<std::unique_ptr<GlesProgram>, GlesUiShader::kPrograms> programs_;
    UiRuns runs_;
    std::vector<int> keys_;
    std::vector<UiVertex> ordered_;
    bool mayBuild_ = true;
    std::vector<glm::ivec4> around_;
    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    std::size_t indexQuads_ = 0;
    const FontAtlas* fontSource_ = nullptr;
    const IconAtlas* iconSource_ = nullptr;
    std::unique_ptr<GlesTexture> font_;
    std::unique_ptr<GlesTexture> icons_;
};
