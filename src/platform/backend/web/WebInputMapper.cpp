/*
 * Receives the canvas's mouse and touch events and passes them to HeldTouches as presses, moves
 * and lifts. The browser calls the static handlers with the mapper's pointer, and these hand over
 * to Mouse and Touch. Both sort the event into a WebContact, offer it to the interceptor, and
 * convert the position if the game is to have it. SetGeometry has to follow the canvas's size, or
 * positions come out wrongly scaled.
 */
#include "platform/backend/web/WebInputMapper.h"

#include "platform/backend/web/WebPage.h"

WebInputMapper::WebInputMapper(TouchInput& input, std::string selector, WebInterceptor interceptor)
    : touches_(input), selector_(std::move(selector)), interceptor_(std::move(interceptor)) {
    // The browser keeps this pointer, so the mapper must stay at one address while it listens.
    Listen(this);
}

WebInputMapper::~WebInputMapper() {
    // Null callbacks take the listeners off, so no event reaches a destroyed mapper.
    Listen(nullptr);
}

void WebInputMapper::Listen(WebInputMapper* mapper) {
    const char* target = selector_.c_str();
    const em_mouse_callback_func mouse = mapper != nullptr ? OnMouse : nullptr;
    const em_touch_callback_func touch = mapper != nullptr ? OnTouch : nullptr;
    emscripten_set_mousedown_callback(target, mapper, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(target, mapper, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(target, mapper, EM_TRUE, mouse);
    emscripten_set_mouseleave_callback(target, mapper, EM_TRUE, mouse);
    emscripten_set_touchstart_callback(target, mapper, EM_TRUE, touch);
    emscripten_set_touchmove_callback(target, mapper, EM_TRUE, touch);
    emscripten_set_touchend_callback(target, mapper, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(target, mapper, EM_TRUE, touch);
}

void WebInputMapper::SetGeometry(glm::ivec2 pageSize, glm::ivec2 pixels) {
    // ToPixels divides by the page size, so neither side may be zero.
    pageSize_ = glm::max(pageSize, glm::ivec2(1));
    pixels_ = glm::max(pixels, glm::ivec2(1));
}

// The browser measures y downwards from the top, the engine upwards from the bottom. With a page
// of 400x800 and a buffer of 800x1600, the point (100, 200) becomes (200, 1600 - 400), which is
// (200, 1200).
glm::vec2 WebInputMapper::ToPixels(long x, long y) const {
    const glm::vec2 scale = glm::vec2(pixels_) / glm::vec2(pageSize_);
    return {static_cast<float>(x) * scale.x,
            static_cast<float>(pixels_.y) - static_cast<float>(y) * scale.y};
}

bool WebInputMapper::Intercepted(WebContact contact) {
    return interceptor_ && interceptor_(contact);
}

EM_BOOL WebInputMapper::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    static_cast<WebInputMapper*>(self)->Mouse(type, *event);
    // Returning true stops the browser's default action; for the mouse this is done on a press
    // alone.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

// Every touch that changed, in the order the browser lists them.
EM_BOOL WebInputMapper::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto* mapper = static_cast<WebInputMapper*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        // The list also holds fingers that are down but did not take part in this event.
        if (event->touches[i].isChanged) {
            mapper->Touch(type, event->touches[i]);
        }
    }
    return EM_TRUE;
}

void WebInputMapper::Mouse(int type, const EmscriptenMouseEvent& event) {
    const bool release = type == EMSCRIPTEN_EVENT_MOUSEUP || type == EMSCRIPTEN_EVENT_MOUSELEAVE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || release) {
        // Button 0 is the left one. Leaving the canvas is not a button event, so its button field
        // is not consulted.
        if (event.button != 0 && type != EMSCRIPTEN_EVENT_MOUSELEAVE) {
            return;
        }
        // Browsers let sound start in answer to a user's action, so this is called from within the
        // event, and before the interceptor can end the handling.
        WebPage::AllowSound();
    }
    // Without a held button, leaving would offer the interceptor a release that had no press.
    if (type == EMSCRIPTEN_EVENT_MOUSELEAVE && !touches_.IsDown(HeldTouches::kMouse)) {
        return;
    }
    const WebContact contact = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? WebContact::Press
                               : release                          ? WebContact::Release
                                                                  : WebContact::Other;
    if (Intercepted(contact)) {
        return;
    }
    const glm::vec2 at = ToPixels(event.targetX, event.targetY);
    if (contact == WebContact::Press) {
        touches_.Down(HeldTouches::kMouse, at);
    } else if (contact == WebContact::Release) {
        touches_.Lift(HeldTouches::kMouse, at);
    } else {
        // Moves are passed on whether or not the button is down.
        touches_.Move(HeldTouches::kMouse, at);
    }
}

void WebInputMapper::Touch(int type, const EmscriptenTouchPoint& point) {
    // An ended touch and a cancelled one both count as a release here; the last argument of Lift
    // tells them apart.
    const WebContact contact = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebContact::Press
                               : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebContact::Other
                                                                    : WebContact::Release;
    if (contact != WebContact::Other) {
        WebPage::AllowSound();
    }
    if (Intercepted(contact)) {
        return;
    }
    const glm::vec2 at = ToPixels(point.targetX, point.targetY);
    if (contact == WebContact::Press) {
        touches_.Down(point.identifier, at);
    } else if (contact == WebContact::Release) {
        touches_.Lift(point.identifier, at, type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
    } else {
        touches_.Move(point.identifier, at);
    }
}
