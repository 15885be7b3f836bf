/*
 * Turns a RenderFrame into GL calls: the scene first, drawn or copied from the cache, then the
 * UI's quads with its 3D models in between. Programs and mesh buffers are built on first use and
 * kept in scenes_ and meshes_. One buffer, instances_, carries the scene's instances and is then
 * reused for the single instance of a UI model, so the scene has to be drawn before the models.
 * The passes switch off the tests and the blending they turned on, and the passes after them count
 * on that.
 */
#include "platform/backend/sdl/GlesRenderDevice.h"

#include "platform/backend/sdl/GlesSceneShader.h"
#include "platform/render/UiCover.h"
#include "platform/ui/UICanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <span>

GlesRenderDevice::GlesRenderDevice() {
    // Built before the buffer is generated: if this throws, the destructor does not run, and no
    // buffer is left behind.
    Scene(SurfacePattern::None, false);
    glGenBuffers(1, &instances_);
}

GlesRenderDevice::~GlesRenderDevice() {
    meshes_.clear();
    glDeleteBuffers(1, &instances_);
}

// Two slots a pattern, without shadows and then with them: pattern 2 with shadows takes 2 * 2 + 1
// = 5, the last of the six in scenes_ and ready_. A further pattern needs both arrays longer, or
// at() throws.
std::size_t GlesRenderDevice::SceneIndex(SurfacePattern pattern, bool shadows) {
    return 2 * static_cast<std::size_t>(pattern) + (shadows ? 1 : 0);
}

const GlesProgram& GlesRenderDevice::Scene(SurfacePattern pattern, bool shadows) {
    auto& program = scenes_.at(SceneIndex(pattern, shadows));
    if (!program) {
        // If the build throws, the slot stays empty and the next call tries again.
        program = std::make_unique<GlesProgram>(
            GlesSceneShader::kVertex, GlesSceneShader::Fragment(pattern, shadows).c_str());
    }
    return *program;
}

const GlesMeshBuffer& GlesRenderDevice::BufferFor(const Mesh& mesh) {
    // The key is the mesh's address and the buffer is filled only once, so a mesh must keep its
    // address and its data for as long as the device draws it.
    auto& buffer = meshes_[&mesh];
    if (!buffer) {
        buffer = std::make_unique<GlesMeshBuffer>(mesh);
    }
    return *buffer;
}

// All instances of the frame go up in one upload; each batch draws from its own range.
void GlesRenderDevice::UploadInstances(const RenderFrame& frame) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    std::size_t bytes = frame.InstanceCount() * sizeof(RenderFrame::Instance);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, 2 * instanceCapacity_);
    }
    // Fresh storage for each upload lets the driver leave the old block to draws still in flight
    // instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_STREAM_DRAW);
    std::size_t offset = 0;
    for (const RenderFrame::Batch& batch : frame.batches) {
        std::size_t size = batch.instances.size() * sizeof(RenderFrame::Instance);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                        static_cast<GLsizeiptr>(size), batch.instances.data());
        offset += size;
    }
}

// Uniform values belong to a program, so each program needs this once a frame before its first
// scene draw; DrawBatch tracks that in ready_. The program is left current, as SetBatchState
// requires.
void GlesRenderDevice::SetSceneUniforms(const RenderFrame& frame, const GlesProgram& program) {
    glUseProgram(program.id());
    glUniformMatrix4fv(program.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(frame.view));
    glUniformMatrix4fv(program.Uniform("uProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame.projection));
    glUniform3fv(program.Uniform("uToLight"), 1, glm::value_ptr(frame.toLight));
    glUniform1f(program.Uniform("uAmbient"), frame.ambient);
    glUniform1f(program.Uniform("uDiffuse"), frame.diffuse);
    glUniform1i(program.Uniform("uFog"), frame.fog ? 1 : 0);
    glUniform3f(program.Uniform("uFogColor"), frame.fogColor.r, frame.fogColor.g, frame.fogColor.b);
    glUniform2f(program.Uniform("uFogRange"), frame.fogStart, frame.fogEnd);
    glUniform3fv(program.Uniform("uShadowFrom"), 1, glm::value_ptr(frame.shadowFrom));
    std::array<glm::vec4, GlesSceneShader::kMaxShadows> shadows{};
    const std::size_t count = std::min(frame.shadows.size(), shadows.size());
    for (std::size_t i = 0; i < count; ++i) {
        shadows[i] = glm::vec4(frame.shadows[i].foot, frame.shadows[i].radius);
    }
    glUniform4fv(program.Uniform("uShadows"), static_cast<GLsizei>(shadows.size()),
                 glm::value_ptr(shadows[0]));
    glUniform1i(program.Uniform("uShadowCount"), static_cast<GLint>(count));
}

void GlesRenderDevice::SetBatchState(const RenderFrame::Batch& batch, const GlesProgram& program) {
    // Blended surfaces test depth but do not write it, so one drawn later behind another still
    // shows through. Additive ones keep the full colour beneath them and only brighten it.
    if (batch.blended) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, batch.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    // A rim is the far side of its shell.
    glCullFace(batch.outline ? GL_FRONT : GL_BACK);
    glUniform1i(program.Uniform("uUnlit"), batch.unlit ? 1 : 0);
    glUniform1i(program.Uniform("uAdditive"), batch.additive ? 1 : 0);
}

void GlesRenderDevice::Render(const RenderFrame& frame) {
    width_ = frame.width;
    height_ = frame.height;
    drawCalls_ = 0;
    glViewport(0, 0, frame.width, frame.height);
    const GlesSceneCache::Use use = sceneCache_.Take(frame);
    if (use == GlesSceneCache::Use::Show) {
        sceneCache_.Show();
    } else {
        DrawScene(frame);
    }
    // The copy has to be taken before the UI is drawn, or the widgets would be part of the kept
    // scene.
    if (use == GlesSceneCache::Use::Keep) {
        sceneCache_.Keep();
    }
    // Without models among the widgets, what the UI's cover hides is drawn round it only,
    // where the cover is large enough to be worth the draws round it.
    if (frame.uiModels.empty()) {
        const std::optional<UiCover> cover = UiCover::Of(frame.ui);
        // The cover must fill at least an eighth of the frame: in 1600 by 900, 600 by 300 pixels
        // just pass, as 8 * 180000 = 1440000. The products are taken in long long so that they do
        // not overflow an int.
        if (cover && 8LL * cover->pixels.z * cover->pixels.w >=
                         static_cast<long long>(frame.width) * frame.height) {
            drawCalls_ += ui_.Draw(frame, 0, cover->firstVertex, cover->pixels);
            DrawUi(frame, cover->firstVertex, frame.ui.size());
            return;
        }
    }
    std::size_t drawn = 0;
    std::size_t model = 0;
    // Models with the same uiBefore form one group. With values 8, 8 and 20 and 32 vertices in
    // all, the order is vertices 0 to 8, two models, vertices 8 to 20, one model, vertices 20 to
    // 32.
    while (model < frame.uiModels.size()) {
        const std::size_t before = frame.uiModels[model].uiBefore;
        std::size_t end = model;
        while (end < frame.uiModels.size() && frame.uiModels[end].uiBefore == before) {
            ++end;
        }
        DrawUi(frame, drawn, before);
        // Never moves back, so a model with a smaller uiBefore than the one ahead of it does not
        // make quads draw twice.
        drawn = std::max(drawn, before);
        DrawUiModels(frame, model, end);
        model = end;
    }
    DrawUi(frame, drawn, frame.ui.size());
}

void GlesRenderDevice::DrawUi(const RenderFrame& frame, std::size_t first, std::size_t end) {
    drawCalls_ += ui_.Draw(frame, first, end);
}

// Canvas units through an orthographic view; the same flip of z as the scene's view keeps
// the meshes' winding, and the depth is cleared so the UI's models never meet the world's.
void GlesRenderDevice::DrawUiModels(const RenderFrame& frame, std::size_t first, std::size_t end) {
    const float halfWidth = UICanvas::kWidth * 0.5f;
    const float halfHeight =
        halfWidth * static_cast<float>(frame.height) / static_cast<float>(std::max(frame.width, 1));
    const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    const glm::mat4 projection =
        glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, -4000.0f, 4000.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    const GlesProgram& program = Scene(SurfacePattern::None, false);
    SetSceneUniforms(frame, program);
    // These replace what SetSceneUniforms has just taken from the frame. The batch flags are set
    // as well, because the program may still hold those of the last batch it drew.
    glUniformMatrix4fv(program.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(program.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(program.Uniform("uFog"), 0);
    glUniform1i(program.Uniform("uUnlit"), 0);
    glUniform1i(program.Uniform("uAdditive"), 0);
    glUniform1i(program.Uniform("uShadowCount"), 0);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // A frame that shows the cached scene, or has no batches, uploads no instances, so the buffer
    // may not have room for even one yet.
    if (instanceCapacity_ < sizeof(RenderFrame::Instance)) {
        instanceCapacity_ = sizeof(RenderFrame::Instance);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    for (std::size_t i = first; i < end; ++i) {
        DrawUiModel(frame, frame.uiModels[i]);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

void GlesRenderDevice::DrawUiModel(const RenderFrame& frame, const RenderFrame::UiModel& model) {
    if (model.clip) {
        const float pixelsPerUnit = static_cast<float>(frame.width) / UICanvas::kWidth;
        const glm::vec2 centre(static_cast<float>(frame.width) * 0.5f,
                               static_cast<float>(frame.height) * 0.5f);
        // The clip is in canvas units from the centre, the scissor in pixels from the lower left.
        // At 2 pixels a unit and 1600 wide, -100.25 to 50 becomes 599.5 to 900, rounded outward to
        // start at 599 with a width of 301. The max below keeps an inverted box from giving a
        // negative size, which GL rejects.
        const glm::vec2 lo = centre + model.clip->min() * pixelsPerUnit;
        const glm::vec2 hi = centre + model.clip->max() * pixelsPerUnit;
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::floor(lo.x)), static_cast<GLint>(std::floor(lo.y)),
                  static_cast<GLsizei>(std::max(0.0f, std::ceil(hi.x) - std::floor(lo.x))),
                  static_cast<GLsizei>(std::max(0.0f, std::ceil(hi.y) - std::floor(lo.y))));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // The models share the first slot: GL runs commands in order, so a draw already issued keeps
    // the instance it was given.
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(RenderFrame::Instance), &model.instance);
    BufferFor(*model.mesh).DrawInstances(instances_, 1, 0);
    ++drawCalls_;
}

// The instances a shadow reaches and those none does take programs of their own; each run of
// either draws in one call, in the batch's order.
void GlesRenderDevice::DrawBatch(const RenderFrame& frame, const RenderFrame::Batch& batch,
                                 std::size_t offset, const ShadowReach* reach) {
    const GlesMeshBuffer& mesh = BufferFor(*batch.mesh);
    const auto shaded = [&](const RenderFrame::Instance& instance) {
        return reach != nullptr &&
               reach->Reaches(ShadowReach::WorldBox(mesh.bounds(), instance.model));
    };
    const std::size_t count = batch.instances.size();
    bool shadows = count > 0 && shaded(batch.instances[0]);
    std::size_t first = 0;
    while (first < count) {
        std::size_t end = first + 1;
        bool next = shadows;
        // The answer that ends a run is kept in next, so the instance that starts the following
        // run is not tested twice. Instances reached as no, no, yes, yes, no give three draws of
        // 2, 2 and 1.
        while (end < count && (next = shaded(batch.instances[end])) == shadows) {
            ++end;
        }
        const GlesProgram& program = Scene(batch.pattern, shadows);
        const std::size_t index = SceneIndex(batch.pattern, shadows);
        if (!ready_.at(index)) {
            SetSceneUniforms(frame, program);
            ready_.at(index) = true;
        } else {
            glUseProgram(program.id());
        }
        SetBatchState(batch, program);
        mesh.DrawInstances(instances_, static_cast<GLsizei>(end - first),
                           offset + first * sizeof(RenderFrame::Instance));
        ++drawCalls_;
        first = end;
        shadows = next;
    }
}

void GlesRenderDevice::DrawScene(const RenderFrame& frame) {
    // glClear obeys the depth mask, so depth writes must be on before the depth is cleared.
    glDepthMask(GL_TRUE);
    glClearColor(frame.background.r, frame.background.g, frame.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (frame.batches.empty()) {
        return;
    }
    ready_.fill(false);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes face outward by their cross product, which the view's flip of z turns
    // clockwise on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    UploadInstances(frame);
    const std::size_t casters = std::min(frame.shadows.size(), RenderFrame::kMaxShadows);
    const ShadowReach reach(std::span(frame.shadows).first(casters), frame.shadowFrom);
    std::size_t offset = 0;
    for (const RenderFrame::Batch& batch : frame.batches) {
        // The shader ignores shadows on unlit and additive batches, so those skip the reach test
        // and use the plainer program.
        DrawBatch(frame, batch, offset,
                  !batch.unlit && !batch.additive && casters > 0 ? &reach : nullptr);
        // Must advance just as UploadInstances does, or a batch would draw another's instances.
        offset += batch.instances.size() * sizeof(RenderFrame::Instance);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

Image GlesRenderDevice::ReadPixels() const {
    Image image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // The target's own alpha says nothing about the picture.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    // GL's rows start at the bottom.
    std::size_t row = static_cast<std::size_t>(width_) * 4;
    // Swaps rows from the outside in: of 5 rows, 0 and 4 trade places, then 1 and 3, and row 2
    // stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row));
    }
    return image;
}
