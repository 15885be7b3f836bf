/*
 * Decides for each frame whether the scene is drawn, drawn and copied, or copied back, and makes
 * the copies between the window (framebuffer 0) and a renderbuffer. Take compares the frame with
 * the scene it last held; the caller then draws and calls Keep, or calls Show, as the answer says.
 * Four equal frames in a row give Draw, Keep, Show, Show.
 */
#include "platform/backend/sdl/GlesSceneCache.h"

namespace {
// The blit obeys the scissor test, so that must be off. The window is left bound for both reading
// and drawing.
void Copy(GLuint from, GLuint to, int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
} // namespace

GlesSceneCache::~GlesSceneCache() {
    glDeleteRenderbuffers(1, &color_);
    glDeleteFramebuffers(1, &framebuffer_);
}

bool GlesSceneCache::Exact() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    const auto back = [](GLenum property) {
        GLint value = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, property, &value);
        return value;
    };
    return samples == 0 && back(GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE) == 8 &&
           back(GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE) == 8 &&
           back(GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE) == 8 &&
           back(GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE) <= 8 &&
           back(GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING) == GL_LINEAR;
}

void GlesSceneCache::Resize(int width, int height) {
    if (framebuffer_ == 0) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    // A refusal is permanent: exact_ stays 0 and Take answers Draw from then on.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        exact_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width_ = width;
    height_ = height;
}

GlesSceneCache::Use GlesSceneCache::Take(const RenderFrame& frame) {
    if (exact_ < 0) {
        exact_ = Exact() ? 1 : 0;
    }
    if (exact_ == 0) {
        return Use::Draw;
    }
    if (!kept_.SameSceneAs(frame)) {
        kept_.KeepSceneOf(frame);
        pictured_ = false;
        return Use::Draw;
    }
    if (pictured_) {
        return Use::Show;
    }
    if (width_ != frame.width || height_ != frame.height) {
        Resize(frame.width, frame.height);
    }
    // Resize may just have set exact_ to 0, so it is looked at again before a copy is promised.
    return exact_ == 1 ? Use::Keep : Use::Draw;
}

void GlesSceneCache::Keep() {
    Copy(0, framebuffer_, width_, height_);
    pictured_ = true;
}

void GlesSceneCache::Show() const {
    Copy(framebuffer_, 0, width_, height_);
}
