#pragma once

#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"

// Draws frames into the current target (a window, an offscreen surface).
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual void Render(const RenderFrame& frame) = 0;
    // What the last frame left in the target.
    virtual Image ReadPixels() const = 0;
    // Draw calls the last frame took.
    virtual int drawCalls() const = 0;
};
