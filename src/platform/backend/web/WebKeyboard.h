#pragma once

#include <emscripten/html5.h>
#include <functional>
#include <string>

// Keys going down and up on the page, by the browser's name of the key's place ("KeyM",
// "ArrowLeft"), whatever the layout. The handler says whether the key was the game's, so the
// browser's own keys keep working.
class WebKeyboard {
public:
    struct Event {
        std::string code;
        bool down = true;
        // The browser's repeat of a key held down.
        bool repeat = false;
        bool shift = false;
    };
    using Handler = std::function<bool(const Event& event)>;

    explicit WebKeyboard(Handler handler);
    WebKeyboard(const WebKeyboard&) = delete;
    WebKeyboard& operator=(const WebKeyboard&) = delete;
    ~WebKeyboard();

private:
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);

    Handler handler_;
};
