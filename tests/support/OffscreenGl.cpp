/*
 * Opens an offscreen SDL window, keeping a RenderError as a message instead of letting it leave
 * the constructor.
 */
#include "support/OffscreenGl.h"

#include "platform/render/RenderError.h"

OffscreenGl::OffscreenGl(int width, int height) {
    try {
        video_ = std::make_unique<SdlVideo>(SdlVideo::Use::Offscreen);
        WindowOptions options;
        options.size = {width, height};
        options.fitToDisplay = false;
        options.vsync = false;
        options.samples = 0;
        window_ = std::make_unique<SdlWindow>(options);
    } catch (const RenderError& e) {
        why_ = std::string("no GL ES 3 context on the offscreen driver: ") + e.what();
    }
}

OffscreenGl::~OffscreenGl() {
    // The window goes before the video it was made on.
    window_.reset();
    video_.reset();
}
