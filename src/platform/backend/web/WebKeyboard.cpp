#include "platform/backend/web/WebKeyboard.h"

#include "platform/backend/web/WebPage.h"

WebKeyboard::WebKeyboard(Handler handler) : handler_(std::move(handler)) {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
}

WebKeyboard::~WebKeyboard() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

EM_BOOL WebKeyboard::OnKey(int, const EmscriptenKeyboardEvent* event, void* self) {
    WebPage::AllowSound();
    if (event->repeat) {
        return EM_FALSE;
    }
    return static_cast<WebKeyboard*>(self)->handler_(event->code) ? EM_TRUE : EM_FALSE;
}
