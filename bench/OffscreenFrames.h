#pragma once

#include "content/GameFont.h"
#include "platform/backend/sdl/GlesRenderDevice.h"
#include "platform/backend/sdl/SdlVideo.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/render/RenderFrameBuilder.h"

class Engine;
class RenderFrame;

// Draws an engine's frames at 540 x 960 on the offscreen driver (Mesa llvmpipe), without
// vsync or multisampling, and waits for the pixels. Throws RenderError without a GL driver.
class OffscreenFrames {
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    OffscreenFrames();

    const RenderFrame& Draw(Engine& engine);
    int drawCalls() const { return device_.drawCalls(); }

private:
    SdlVideo video_;
    SdlWindow window_;
    GlesRenderDevice device_;
    FontAtlas font_;
    RenderFrameBuilder frames_;
};
