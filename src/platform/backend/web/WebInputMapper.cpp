#include "platform/backend/web/WebInputMapper.h"

#include "platform/backend/web/WebPage.h"

WebInputMapper::WebInputMapper(TouchInput& input, std::string selector, WebInterceptor interceptor)
    : input_(&input), selector_(std::move(selector)), interceptor_(std::move(interceptor)) {
    const char* target = selector_.c_str();
    emscripten_set_mousedown_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_mouseleave_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, OnTouch);
}

WebInputMapper::~WebInputMapper() {
    const char* target = selector_.c_str();
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseleave_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
}

void WebInputMapper::SetGeometry(glm::ivec2 pageSize, glm::ivec2 pixels) {
    pageSize_ = glm::max(pageSize, glm::ivec2(1));
    pixels_ = glm::max(pixels, glm::ivec2(1));
}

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
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

// Every touch that changed, in the order the browser lists them.
EM_BOOL WebInputMapper::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto* mapper = static_cast<WebInputMapper*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        if (event->touches[i].isChanged) {
            mapper->Touch(type, event->touches[i]);
        }
    }
    return EM_TRUE;
}

void WebInputMapper::Mouse(int type, const EmscriptenMouseEvent& event) {
    const bool release = type == EMSCRIPTEN_EVENT_MOUSEUP || type == EMSCRIPTEN_EVENT_MOUSELEAVE;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || release) {
        if (event.button != 0 && type != EMSCRIPTEN_EVENT_MOUSELEAVE) {
            return;
        }
        WebPage::AllowSound();
    }
    if (type == EMSCRIPTEN_EVENT_MOUSELEAVE && mouseTouch_ < 0) {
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
        if (mouseTouch_ < 0) {
            mouseTouch_ = nextId_++;
            input_->Down(mouseTouch_, at);
        }
    } else if (mouseTouch_ >= 0) {
        input_->MoveTo(mouseTouch_, at);
        if (contact == WebContact::Release) {
            input_->Up(mouseTouch_);
            mouseTouch_ = -1;
        }
    }
}

void WebInputMapper::Touch(int type, const EmscriptenTouchPoint& point) {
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
    auto it = fingers_.find(point.identifier);
    if (contact == WebContact::Press) {
        if (it == fingers_.end()) {
            const int id = nextId_++;
            fingers_.emplace(point.identifier, id);
            input_->Down(id, at);
        }
        return;
    }
    if (it == fingers_.end()) {
        return;
    }
    input_->MoveTo(it->second, at);
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        input_->Cancel(it->second);
        fingers_.erase(it);
    } else if (contact == WebContact::Release) {
        input_->Up(it->second);
        fingers_.erase(it);
    }
}

void WebInputMapper::CancelAll() {
    for (const auto& [finger, id] : fingers_) {
        input_->Cancel(id);
    }
    fingers_.clear();
    if (mouseTouch_ >= 0) {
        input_->Cancel(mouseTouch_);
        mouseTouch_ = -1;
    }
}
