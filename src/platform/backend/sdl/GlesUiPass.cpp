/*
 * Draws a range of the frame's UI vertices, four to a quad, as few indexed draws. Draw gives each
 * quad the key of its shader program, lets runs_ plan an order that groups them, copies the quads
 * into ordered_ in that order and uploads them, then issues the runs one after another from a
 * shared index buffer. With a hole, each run is repeated under a scissor for the rectangles round
 * it. Programs, textures and indices are made when first needed and kept for later calls.
 */
#include "platform/backend/sdl/GlesUiPass.h"

#include "platform/backend/sdl/GlesUiShader.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/IconAtlas.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

// The pointer call records the buffer now bound to GL_ARRAY_BUFFER in the bound vertex array, so
// both must be bound before this runs.
void Attribute(GLuint slot, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offset));
}
} // namespace

GlesUiPass::GlesUiPass() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    Attribute(0, 2, offsetof(UiVertex, position));
    Attribute(1, 2, offsetof(UiVertex, uv));
    Attribute(2, 2, offsetof(UiVertex, local));
    Attribute(3, 4, offsetof(UiVertex, color));
    Attribute(4, 4, offsetof(UiVertex, shape));
    Attribute(5, 4, offsetof(UiVertex, clip));
    Attribute(6, 4, offsetof(UiVertex, extra));
    Attribute(7, 4, offsetof(UiVertex, outline));
    // The element buffer binding is part of the vertex array's state, so it is made before the
    // array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindVertexArray(0);
}

GlesUiPass::~GlesUiPass() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
}

void GlesUiPass::UploadTextures(const RenderFrame& frame) {
    // Atlases are compared by address: new pixels behind the same pointer are not uploaded. Draw
    // has already turned away null ones.
    if (frame.font != fontSource_) {
        fontSource_ = frame.font;
        font_ = std::make_unique<GlesTexture>(frame.font->width(), frame.font->height(),
                                              frame.font->pixels());
    }
    if (frame.icons != iconSource_) {
        iconSource_ = frame.icons;
        icons_ = std::make_unique<GlesTexture>(frame.icons->width(), frame.icons->height(),
                                               frame.icons->pixels());
    }
}

void GlesUiPass::EnsureIndices(std::size_t quads) {
    if (quads <= indexQuads_) {
        return;
    }
    indexQuads_ = std::max(quads, 2 * indexQuads_);
    std::vector<std::uint32_t> indices;
    indices.reserve(indexQuads_ * 6);
    // Each quad is two triangles sharing the edge from corner 0 to corner 2: quad 1 gives 4, 5, 6
    // and 4, 6, 7. The pattern does not depend on the vertices, so the buffer is only rebuilt to
    // grow.
    for (std::uint32_t q = 0; q < indexQuads_; ++q) {
        std::uint32_t v = 4 * q;
        indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

const GlesProgram& GlesUiPass::Build(int index) {
    auto& program = programs_.at(static_cast<std::size_t>(index));
    program =
        std::make_unique<GlesProgram>(GlesUiShader::kVertex, GlesUiShader::Fragment(index).c_str());
    // Sampler units stay with the program, so setting them once is enough; they match the units
    // Draw binds.
    glUseProgram(program->id());
    glUniform1i(program->Uniform("uIcons"), 0);
    glUniform1i(program->Uniform("uFont"), 1);
    return *program;
}

// Building a program takes the software rasterizer milliseconds, so a draw builds one at
// most, the one for every shape first, and draws with that where it finds the right one
// missing.
const GlesProgram& GlesUiPass::Program(int index) {
    const auto& wanted = programs_.at(static_cast<std::size_t>(index));
    const auto& every = programs_.at(GlesUiShader::kEvery);
    if (wanted) {
        return *wanted;
    }
    // If the first run of the first draw wants a missing program, the general one is built and
    // used; a later draw then builds the wanted one. The fallback below can be dereferenced
    // because the build that spent mayBuild_ has made the general program or found it there.
    if (mayBuild_) {
        mayBuild_ = false;
        return Build(every ? index : GlesUiShader::kEvery);
    }
    return *every;
}

void GlesUiPass::Around(const RenderFrame& frame, const glm::ivec4& hole) {
    const int left = std::clamp(hole.x, 0, frame.width);
    const int right = std::clamp(hole.x + hole.z, left, frame.width);
    const int bottom = std::clamp(hole.y, 0, frame.height);
    const int top = std::clamp(hole.y + hole.w, bottom, frame.height);
    // The rectangles do not overlap, or blended quads would be laid down twice. A hole at 20, 30
    // of 50 by 40 in a frame of 100 by 100 leaves 100 by 30 below and above, 20 by 40 left and 30
    // by 40 right.
    around_ = {{0, 0, frame.width, bottom},
               {0, top, frame.width, frame.height - top},
               {0, bottom, left, top - bottom},
               {right, bottom, frame.width - right, top - bottom}};
    std::erase_if(around_, [](const glm::ivec4& r) { return r.z <= 0 || r.w <= 0; });
}

// The quads go up in the order of their runs, one draw a run, or one for each rectangle
// round the hole.
int GlesUiPass::Draw(const RenderFrame& frame, std::size_t first, std::size_t end,
                     const std::optional<glm::ivec4>& hole) {
    end = std::min(end, frame.ui.size());
    if (first >= end || frame.font == nullptr || frame.icons == nullptr) {
        return 0;
    }
    const std::span<const UiVertex> vertices(frame.ui.data() + first, end - first);
    keys_.clear();
    // The first corner's key stands for the whole quad, and a trailing group of fewer than four
    // vertices is left out.
    for (std::size_t corner = 0; corner + 3 < vertices.size(); corner += 4) {
        keys_.push_back(GlesUiShader::ProgramOf(vertices[corner]));
    }
    runs_.Plan(vertices, keys_);
    ordered_.clear();
    for (std::size_t quad : runs_.order()) {
        ordered_.insert(ordered_.end(), vertices.begin() + static_cast<std::ptrdiff_t>(4 * quad),
                        vertices.begin() + static_cast<std::ptrdiff_t>(4 * quad + 4));
    }
    // Bound before EnsureIndices, whose element buffer binding would otherwise land in another
    // vertex array.
    glBindVertexArray(vao_);
    EnsureIndices(keys_.size());
    UploadTextures(frame);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ordered_.size() * sizeof(UiVertex)),
                 ordered_.data(), GL_STREAM_DRAW);
    icons_->Bind(GL_TEXTURE0);
    font_->Bind(GL_TEXTURE1);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (hole) {
        Around(frame, *hole);
        glEnable(GL_SCISSOR_TEST);
    }
    std::size_t drawn = 0;
    int draws = 0;
    mayBuild_ = true;
    for (const UiRuns::Run& run : runs_.runs()) {
        const GlesProgram& program = Program(run.key);
        glUseProgram(program.id());
        glUniform2f(program.Uniform("uScreen"), static_cast<float>(frame.width),
                    static_cast<float>(frame.height));
        const auto draw = [&] {
            // The offset is in bytes of 32-bit indices: after 3 quads the next run starts at 3 * 6
            // * 4 = 72.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count * 6), GL_UNSIGNED_INT,
                           Offset(drawn * 6 * sizeof(std::uint32_t)));
            ++draws;
        };
        if (!hole) {
            draw();
        } else {
            for (const glm::ivec4& rect : around_) {
                glScissor(rect.x, rect.y, rect.z, rect.w);
                draw();
            }
        }
        drawn += run.count;
    }
    // Left on, the scissor would also cut later clears and the scene cache's copies.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    return draws;
}
