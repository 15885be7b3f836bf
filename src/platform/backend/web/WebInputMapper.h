#pragma once

#include "platform/backend/web/WebContact.h"
#include "platform/input/HeldTouches.h"
#include "platform/input/TouchInput.h"

#include <emscripten/html5.h>
#include <glm/glm.hpp>
#include <string>

// Turns the canvas's touch and mouse events into the engine's touches, in drawing-buffer
// pixels with the origin at the bottom left, as the window's mapper does. The left button is
// a finger like any other; touches are taken whole, so the browser makes up no mouse events
// from them and one tap is one touch. A mouse that leaves the canvas lets go. Each contact is
// offered first to the interceptor (the resume card), which may keep it from the game.
// Touch ids are never reused, so a finger lifted and put down within one frame counts twice.
class WebInputMapper {
public:
    WebInputMapper(TouchInput& input, std::string selector, WebInterceptor interceptor);
    WebInputMapper(const WebInputMapper&) = delete;
    WebInputMapper& operator=(const WebInputMapper&) = delete;
    ~WebInputMapper();

    // The canvas's size on the page and its drawing buffer's.
    void SetGeometry(glm::ivec2 pageSize, glm::ivec2 pixels);
    // Every finger and the mouse let go (the page was hidden).
    void CancelAll() { touches_.CancelAll(); }

private:
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    // The canvas's mouse and touch events to this mapper, or with none, to no one.
    void Listen(WebInputMapper* mapper);
    void Mouse(int type, const EmscriptenMouseEvent& event);
    void Touch(int type, const EmscriptenTouchPoint& point);
    bool Intercepted(WebContact contact);
    glm::vec2 ToPixels(long x, long y) const;

    HeldTouches touches_;
    std::string selector_;
    WebInterceptor interceptor_;
    glm::ivec2 pageSize_{1, 1};
    glm::ivec2 pixels_{1, 1};
};
