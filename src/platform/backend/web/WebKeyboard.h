#pragma once

#include <emscripten/html5.h>
#include <functional>
#include <string>

// Keys pressed on the page, by the browser's name of the key's place ("KeyM"), each press
// once however long it is held. The handler says whether the key was the game's, so the
// browser's own keys keep working.
class WebKeyboard {
public:
    using Handler = std::function<bool(const std::string& code)>;

    explicit WebKeyboard(Handler handler);
    WebKeyboard(const WebKeyboard&) = delete;
    WebKeyboard& operator=(const WebKeyboard&) = delete;
    ~WebKeyboard();

private:
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);

    Handler handler_;
};
