#pragma once

#include "platform/input/HeldTouches.h"
#include "platform/input/TouchInput.h"

#include <SDL.h>
#include <glm/glm.hpp>

// Turns SDL's finger and mouse events into the engine's touches, in drawable pixels with
// the origin at the bottom left. The left mouse button is a finger like any other; mouse
// events that SDL makes up from touches are ignored, so one tap is one touch. Touch ids
// are never reused, so a finger lifted and put down within one frame counts twice.
class SdlInputMapper {
public:
    explicit SdlInputMapper(TouchInput& input) : touches_(input) {}

    // Window size in points (mouse coordinates) and drawable size in pixels.
    void SetGeometry(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    // True when the event was a touch or mouse event it used.
    bool Handle(const SDL_Event& event);
    // Every finger and the mouse let go (the window lost focus or went away).
    void CancelAll() { touches_.CancelAll(); }

private:
    glm::vec2 FromMouse(int x, int y) const;
    glm::vec2 FromFinger(float x, float y) const;
    bool HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
    bool HandleMouseButton(const SDL_MouseButtonEvent& button);
    bool HandleMouseMotion(const SDL_MouseMotionEvent& motion);

    HeldTouches touches_;
    glm::ivec2 windowSize_{1, 1};
    glm::ivec2 drawableSize_{1, 1};
};
