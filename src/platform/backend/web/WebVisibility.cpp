/*
 * Passes the browser's visibility changes on to one handler, registered with this object's
 * address, which is why the destructor takes the callback off again.
 */
#include "platform/backend/web/WebVisibility.h"

WebVisibility::WebVisibility(Handler handler) : handler_(std::move(handler)) {
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnChange);
}

WebVisibility::~WebVisibility() {
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr);
}

EM_BOOL WebVisibility::OnChange(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<WebVisibility*>(self)->handler_(event->hidden != 0);
    return EM_FALSE;
}
