/*
 * Listens for keys on the whole browser window and passes each to the handler as an Event. The
 * browser holds a pointer to this object from the constructor until the destructor removes both
 * callbacks.
 */
#include "platform/backend/web/WebKeyboard.h"

#include "platform/backend/web/WebPage.h"

WebKeyboard::WebKeyboard(Handler handler) : handler_(std::move(handler)) {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
}

WebKeyboard::~WebKeyboard() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

EM_BOOL WebKeyboard::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    // Comes before the handler, so a key the game does not use can wake the sound too.
    WebPage::AllowSound();
    const Event key{event->code, type == EMSCRIPTEN_EVENT_KEYDOWN, event->repeat != 0,
                    event->shiftKey != 0};
    // True stops the browser's own action for the key.
    return static_cast<WebKeyboard*>(self)->handler_(key) ? EM_TRUE : EM_FALSE;
}
