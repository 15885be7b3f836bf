#pragma once

#include "platform/backend/web/WebContact.h"
#include "platform/backend/web/WebKeyboard.h"
#include "platform/input/HeldKeys.h"
#include "platform/input/KeyInput.h"

#include <map>
#include <string>

// Turns the page's keys and the browser's gamepads into the engine's keys, as the window's
// mapper does. Keys are read by where they sit, whatever the layout: the arrows, and A and D,
// are Left and Right; Up and Down are Up and Down; Space, Enter and the keypad's Enter are
// Enter; Tab is Tab, or Shift+Tab with a shift key held; Escape is Escape. A gamepad in the
// browser's standard layout gives Left, Right, Up and Down from its d-pad, Left and Right from
// its left stick once pushed past half way (let go again under a third), and Enter from its A
// button. A key several of these hold goes up when the last lets go; the keyboard's own
// repeats are not presses. Each contact is offered first to the interceptor (the resume card).
class WebKeyMapper {
public:
    WebKeyMapper(KeyInput& keys, WebInterceptor interceptor)
        : held_(keys), interceptor_(std::move(interceptor)) {}

    // True when the key was one it used.
    bool Handle(const WebKeyboard::Event& key);
    // Reads every gamepad's buttons and stick, which the browser only gives when asked: once a
    // frame.
    void PollGamepads();
    // Every key let go (the page was hidden).
    void ReleaseAll() { held_.ReleaseAll(); }

private:
    void Pad(const std::string& source, bool down, Key key, bool continues);
    bool Intercepted(bool down, bool repeat, bool continues);

    // Held by a key's place, a gamepad's button or the side of its stick.
    HeldKeys held_;
    WebInterceptor interceptor_;
    // Whether each gamepad's part was down when last asked.
    std::map<std::string, bool> padParts_;
};
