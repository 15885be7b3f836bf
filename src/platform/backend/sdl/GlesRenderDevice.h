#pragma once

#include "platform/backend/sdl/GlesMeshBuffer.h"
#include "platform/backend/sdl/GlesProgram.h"
#include "platform/backend/sdl/GlesSceneCache.h"
#include "platform/backend/sdl/GlesUiPass.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/ShadowReach.h"

#include <array>
#include <map>
#include <memory>

// OpenGL ES 3.0 drawing into the context current on this thread: the scene, one instanced
// draw per batch (lit or unlit, blended or additive, patterned, or a rim) through the scene
// shader, or its copy while it stands still (GlesSceneCache); then the UI: its quads in one
// draw for each run of one shape (GlesUiPass) between the UI's 3D models, which take one draw
// each; what comes before a large opaque card (UiCover) is drawn round it only.
class GlesRenderDevice : public RenderDevice {
public:
    // Needs a current ES 3.0 context; throws RenderError when the scene's shader does not
    // build. The other programs are built by the frame that first needs them, and Render
    // throws when one does not build.
    GlesRenderDevice();
    GlesRenderDevice(const GlesRenderDevice&) = delete;
    GlesRenderDevice& operator=(const GlesRenderDevice&) = delete;
    ~GlesRenderDevice() override;

    void Render(const RenderFrame& frame) override;
    Image ReadPixels() const override;
    int drawCalls() const override { return drawCalls_; }

private:
    const GlesMeshBuffer& BufferFor(const Mesh& mesh);
    void UploadInstances(const RenderFrame& frame);
    // The program of a pattern, with the shadows or without, built when a frame first needs
    // it.
    const GlesProgram& Scene(SurfacePattern pattern, bool shadows);
    static std::size_t SceneIndex(SurfacePattern pattern, bool shadows);
    void SetSceneUniforms(const RenderFrame& frame, const GlesProgram& program);
    void SetBatchState(const RenderFrame::Batch& batch, const GlesProgram& program);

    // The background and the scene's batches.
    void DrawScene(const RenderFrame& frame);
    // A batch whose instances start at byte offset of the instance buffer; the shadows that
    // may reach it, or none.
    void DrawBatch(const RenderFrame& frame, const RenderFrame::Batch& batch, std::size_t offset,
                   const ShadowReach* reach);
    void DrawUi(const RenderFrame& frame, std::size_t first, std::size_t end);
    // The UI models from first up to end, over what the target holds.
    void DrawUiModels(const RenderFrame& frame, std::size_t first, std::size_t end);
    void DrawUiModel(const RenderFrame& frame, const RenderFrame::UiModel& model);

    std::array<std::unique_ptr<GlesProgram>, 6> scenes_;
    // Which programs have taken the frame's uniforms.
    std::array<bool, 6> ready_{};
    GlesSceneCache sceneCache_;
    GlesUiPass ui_;
    GLuint instances_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::map<const Mesh*, std::unique_ptr<GlesMeshBuffer>> meshes_;
    int width_ = 0;
    int height_ = 0;
    int drawCalls_ = 0;
};
