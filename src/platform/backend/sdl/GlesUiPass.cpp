#include "platform/backend/sdl/GlesUiPass.h"

#include "platform/render/FontAtlas.h"
#include "platform/render/IconAtlas.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aClip;
layout(location = 6) in vec4 aExtra;
layout(location = 7) in vec4 aOutline;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vClip;
flat out vec4 vExtra;
flat out vec4 vOutline;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vClip = aClip;
    vExtra = aExtra;
    vOutline = aOutline;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uIcons;
uniform sampler2D uFont;
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vClip;
flat in vec4 vExtra;
flat in vec4 vOutline;
out vec4 fragColor;
float RoundBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    if (gl_FragCoord.x < vClip.x || gl_FragCoord.y < vClip.y || gl_FragCoord.x > vClip.z ||
        gl_FragCoord.y > vClip.w) {
        discard;
    }
    int mode = int(vShape.x + 0.5);
    float coverage = 1.0;
    if (mode <= 1) {
        coverage = clamp(0.5 - RoundBox(vLocal, vShape.yz, vShape.w), 0.0, 1.0);
    } else if (mode == 2) {
        vec2 q = vLocal / max(vShape.yz, vec2(0.001));
        coverage = clamp(0.5 - (length(q) - 1.0) * min(vShape.y, vShape.z), 0.0, 1.0);
    } else if (mode == 3) {
        coverage = texture(uIcons, vUv).r;
    } else {
        // Pixels inside the glyph's outline; the ring reaches vExtra.w pixels further out.
        float inside = (texture(uFont, vUv).r * 255.0 - 128.0) * vExtra.z;
        coverage = clamp(0.5 + inside, 0.0, 1.0);
        if (vExtra.w > 0.0) {
            float ring = clamp(0.5 + inside + vExtra.w, 0.0, 1.0);
            vec4 ink = mix(vOutline, vColor, coverage);
            fragColor = vec4(ink.rgb, ink.a * ring);
            return;
        }
    }
    if (mode != 4 && vExtra.x < 1.0) {
        // The shown part grows clockwise from the top; anticlockwise when inverted.
        float angle = atan(vLocal.x, vLocal.y);
        if (vExtra.y > 0.5) {
            angle = -angle;
        }
        if ((angle < 0.0 ? angle + 6.2831853 : angle) / 6.2831853 > vExtra.x) {
            discard;
        }
    }
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

void Attribute(GLuint slot, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offset));
}
} // namespace

GlesUiPass::GlesUiPass() : program_(kVertex, kFragment) {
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBindVertexArray(0);
}

GlesUiPass::~GlesUiPass() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vao_);
}

void GlesUiPass::UploadTextures(const RenderFrame& frame) {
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
    for (std::uint32_t q = 0; q < indexQuads_; ++q) {
        std::uint32_t v = 4 * q;
        indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
}

bool GlesUiPass::Draw(const RenderFrame& frame, std::size_t first, std::size_t end) {
    end = std::min(end, frame.ui.size());
    if (first >= end || frame.font == nullptr || frame.icons == nullptr) {
        return false;
    }
    std::size_t quads = (end - first) / 4;
    glBindVertexArray(vao_);
    EnsureIndices(quads);
    UploadTextures(frame);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>((end - first) * sizeof(UiVertex)),
                 frame.ui.data() + first, GL_STREAM_DRAW);
    glUseProgram(program_.id());
    glUniform2f(program_.Uniform("uScreen"), static_cast<float>(frame.width),
                static_cast<float>(frame.height));
    icons_->Bind(GL_TEXTURE0);
    font_->Bind(GL_TEXTURE1);
    glUniform1i(program_.Uniform("uIcons"), 0);
    glUniform1i(program_.Uniform("uFont"), 1);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    return true;
}
