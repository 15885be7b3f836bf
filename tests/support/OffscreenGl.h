#pragma once

#include "platform/backend/sdl/SdlVideo.h"
#include "platform/backend/sdl/SdlWindow.h"

#include <memory>
#include <string>

// A GL ES 3 context on SDL's offscreen driver for the test that holds it. When none can be
// made, made() is false and why() says why, so the test can skip with that message.
class OffscreenGl {
public:
    explicit OffscreenGl(int width = 64, int height = 64);
    ~OffscreenGl();

    bool made() const { return window_ != nullptr; }
    const std::string& why() const { return why_; }
    SdlWindow& window() { return *window_; }

private:
    std::unique_ptr<SdlVideo> video_;
    std::unique_ptr<SdlWindow> window_;
    std::string why_;
};
