/*
 * Sorts SDL events into finger, mouse button and mouse motion, turns their positions into drawable
 * pixels and passes them to touches_. Fingers go by SDL's finger id and the mouse by
 * HeldTouches::kMouse. Positions depend on the sizes last given to SetGeometry.
 */
#include "platform/backend/sdl/SdlInputMapper.h"

// At least 1 each way, so FromMouse never divides by zero.
void SdlInputMapper::SetGeometry(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    windowSize_ = glm::max(windowSize, glm::ivec2(1));
    drawableSize_ = glm::max(drawableSize, glm::ivec2(1));
}

// SDL counts y from the top, so it is flipped. With an 800x600 window and a 1600x1200 drawable,
// (100, 50) becomes (200, 1100).
glm::vec2 SdlInputMapper::FromMouse(int x, int y) const {
    glm::vec2 scale = glm::vec2(drawableSize_) / glm::vec2(windowSize_);
    return {static_cast<float>(x) * scale.x,
            static_cast<float>(drawableSize_.y) - static_cast<float>(y) * scale.y};
}

// SDL gives fingers as fractions of the window: (0.25, 0.25) on 1600x1200 becomes (400, 900).
glm::vec2 SdlInputMapper::FromFinger(float x, float y) const {
    return {x * static_cast<float>(drawableSize_.x),
            (1.0f - y) * static_cast<float>(drawableSize_.y)};
}

bool SdlInputMapper::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        return HandleFinger(event.tfinger, event.type);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return HandleMouseButton(event.button);
    case SDL_MOUSEMOTION:
        return HandleMouseMotion(event.motion);
    default:
        return false;
    }
}

bool SdlInputMapper::HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
    const glm::vec2 at = FromFinger(finger.x, finger.y);
    if (type == SDL_FINGERDOWN) {
        touches_.Down(finger.fingerId, at);
    } else if (type == SDL_FINGERUP) {
        touches_.Lift(finger.fingerId, at);
    } else {
        touches_.Move(finger.fingerId, at);
    }
    return true;
}

bool SdlInputMapper::HandleMouseButton(const SDL_MouseButtonEvent& button) {
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) {
        return false;
    }
    const glm::vec2 at = FromMouse(button.x, button.y);
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        touches_.Down(HeldTouches::kMouse, at);
    } else {
        touches_.Lift(HeldTouches::kMouse, at);
    }
    return true;
}

// Motion is passed on whether or not the button is down.
bool SdlInputMapper::HandleMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID) {
        return false;
    }
    touches_.Move(HeldTouches::kMouse, FromMouse(motion.x, motion.y));
    return true;
}
