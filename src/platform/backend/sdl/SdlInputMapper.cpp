/*
 * Routes SDL finger and mouse events to one TouchInput, turning their positions into drawable
 * pixels on the way. fingers_ maps each SDL finger that is down to a touch id, and mouseTouch_
 * holds the id of the pressed left button, or -1. Both draw ids from nextId_, so a finger and the
 * mouse never share one. SetGeometry has to follow the window's size, or positions come out wrong.
 */
#include "platform/backend/sdl/SdlInputMapper.h"

void SdlInputMapper::SetGeometry(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
    // At least 1 each way, so FromMouse never divides by a zero window size.
    windowSize_ = glm::max(windowSize, glm::ivec2(1));
    drawableSize_ = glm::max(drawableSize, glm::ivec2(1));
}

// Scales points to pixels and flips y, as SDL counts down from the top. With a 400x800 window and
// an 800x1600 drawable, (100, 200) becomes (200, 1200).
glm::vec2 SdlInputMapper::FromMouse(int x, int y) const {
    glm::vec2 scale = glm::vec2(drawableSize_) / glm::vec2(windowSize_);
    return {static_cast<float>(x) * scale.x,
            static_cast<float>(drawableSize_.y) - static_cast<float>(y) * scale.y};
}

// SDL gives finger positions as fractions from 0 to 1, so the window size plays no part.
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
    glm::vec2 at = FromFinger(finger.x, finger.y);
    auto it = fingers_.find(finger.fingerId);
    if (type == SDL_FINGERDOWN) {
        if (it == fingers_.end()) {
            int id = nextId_++;
            fingers_.emplace(finger.fingerId, id);
            input_->Down(id, at);
        }
        return true;
    }
    // A finger with no touch, such as one still held after CancelAll, is ignored until it goes
    // down again.
    if (it == fingers_.end()) {
        return true;
    }
    // Moved before it is lifted, so the touch ends where the finger left the screen.
    input_->MoveTo(it->second, at);
    if (type == SDL_FINGERUP) {
        input_->Up(it->second);
        fingers_.erase(it);
    }
    return true;
}

bool SdlInputMapper::HandleMouseButton(const SDL_MouseButtonEvent& button) {
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) {
        return false;
    }
    glm::vec2 at = FromMouse(button.x, button.y);
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        if (mouseTouch_ < 0) {
            mouseTouch_ = nextId_++;
            input_->Down(mouseTouch_, at);
        }
    } else if (mouseTouch_ >= 0) {
        input_->MoveTo(mouseTouch_, at);
        input_->Up(mouseTouch_);
        mouseTouch_ = -1;
    }
    return true;
}

bool SdlInputMapper::HandleMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID) {
        return false;
    }
    if (mouseTouch_ >= 0) {
        input_->MoveTo(mouseTouch_, FromMouse(motion.x, motion.y));
    }
    // Motion counts as used even when no button is held.
    return true;
}

// Forgets the ids as well, so later moves and releases of what was held do not reach the input.
void SdlInputMapper::CancelAll() {
    for (const auto& [finger, id] : fingers_) {
        input_->Cancel(id);
    }
    fingers_.clear();
    if (mouseTouch_ >= 0) {
        input_->Cancel(mouseTouch_);
        mouseTouch_ = -1;
    }
}
