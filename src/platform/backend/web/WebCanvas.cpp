/*
 * Creates a WebGL 2 context on the canvas the selector names and keeps its drawing buffer in step
 * with the page. The constructor makes the context current and calls Fit once, so both sizes are
 * known from the start; later calls to Fit pick up changes of layout or pixel ratio.
 */
#include "platform/backend/web/WebCanvas.h"

#include "platform/render/RenderError.h"

#include <algorithm>
#include <cmath>

WebCanvas::WebCanvas(std::string selector) : selector_(std::move(selector)) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    // Kept after the frame is shown, so a picture of the page shows the game.
    attributes.preserveDrawingBuffer = EM_TRUE;
    context_ = emscripten_webgl_create_context(selector_.c_str(), &attributes);
    // A valid handle is positive; zero and negative values are failures.
    if (context_ <= 0) {
        throw RenderError("this browser gives no WebGL 2, which the game draws with");
    }
    emscripten_webgl_make_context_current(context_);
    Fit();
}

WebCanvas::~WebCanvas() {
    emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::Fit() {
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size(selector_.c_str(), &width, &height);
    const double ratio = emscripten_get_device_pixel_ratio();
    // At least 1 each way, so a canvas without a layout size never gives a zero to divide by.
    const glm::ivec2 page(std::max(1, static_cast<int>(std::lround(width))),
                          std::max(1, static_cast<int>(std::lround(height))));
    // A canvas of 390x844 CSS pixels at a ratio of 3 gets a buffer of 1170x2532.
    const glm::ivec2 pixels(std::max(1, static_cast<int>(std::lround(width * ratio))),
                            std::max(1, static_cast<int>(std::lround(height * ratio))));
    // Setting a canvas's size clears it, even to the same size, so an unchanged one is left alone.
    if (page == pageSize_ && pixels == pixels_) {
        return false;
    }
    pageSize_ = page;
    pixels_ = pixels;
    emscripten_set_canvas_element_size(selector_.c_str(), pixels.x, pixels.y);
    return true;
}
