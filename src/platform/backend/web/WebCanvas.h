#pragma once

#include <emscripten/html5.h>
#include <glm/glm.hpp>
#include <string>

// The page's canvas with a current WebGL 2 context (OpenGL ES 3.0 to the renderer). Its
// drawing buffer follows the canvas's size on the page times the device's pixel ratio, so a
// phone's screen is drawn at its own resolution. Throws RenderError when the browser has no
// WebGL 2.
class WebCanvas {
public:
    explicit WebCanvas(std::string selector);
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;
    ~WebCanvas();

    // Matches the drawing buffer to the canvas's size on the page; true when it changed.
    bool Fit();
    // In CSS pixels, which events give positions in.
    glm::ivec2 pageSize() const { return pageSize_; }
    // The drawing buffer's size.
    glm::ivec2 pixels() const { return pixels_; }
    const std::string& selector() const { return selector_; }

private:
    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    glm::ivec2 pageSize_{0, 0};
    glm::ivec2 pixels_{0, 0};
};
