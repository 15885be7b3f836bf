/*
 * Sets up video, window and renderer for a single frame, draws it and saves the pixels read back.
 * Each object needs the one declared before it, and they are destroyed in reverse, so the renderer
 * goes while its GL context still exists.
 */
#include "platform/backend/sdl/Screenshot.h"

#include "platform/backend/sdl/GlesRenderDevice.h"
#include "platform/backend/sdl/SdlVideo.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderFrameBuilder.h"

void RenderScreenshot(Engine& engine, const FontAtlas& font, const std::filesystem::path& file) {
    SdlVideo video(SdlVideo::Use::Offscreen);
    WindowOptions options;
    options.size = {engine.screenWidth(), engine.screenHeight()};
    options.fitToDisplay = false;
    options.vsync = false;
    SdlWindow window(options);
    GlesRenderDevice device;
    RenderFrameBuilder frames(&font);
    glm::ivec2 pixels = window.drawableSize();
    device.Render(frames.Build(engine.scene(), engine.display(), pixels.x, pixels.y));
    device.ReadPixels().WritePng(file);
}
