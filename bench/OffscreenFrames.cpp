/*
 * Opens an offscreen window with a GL device, then builds and draws an engine's frames into it on
 * request.
 */
#include "OffscreenFrames.h"

#include "platform/engine/Engine.h"

#include <GLES3/gl3.h>

namespace {
WindowOptions Options() {
    WindowOptions options;
    options.size = {OffscreenFrames::kWidth, OffscreenFrames::kHeight};
    options.fitToDisplay = false;
    options.vsync = false;
    options.samples = 0;
    return options;
}
} // namespace

// Members are initialised in declaration order, so the video comes before the window, the window
// before the device, and the font before the builder that takes its address.
OffscreenFrames::OffscreenFrames()
    : video_(SdlVideo::Use::Offscreen), window_(Options()),
      font_(LoadGameFont(SKIPSTONE_ASSET_DIR)), frames_(&font_) {}

const RenderFrame& OffscreenFrames::Draw(Engine& engine) {
    const RenderFrame& frame = frames_.Build(engine.scene(), engine.display(), kWidth, kHeight);
    device_.Render(frame);
    glFinish();
    return frame;
}
