#pragma once

#include "platform/input/HeldKeys.h"
#include "platform/input/KeyInput.h"

#include <SDL.h>

// Turns the keyboard's and the game controllers' events into the engine's keys. Keys are read
// by where they sit (scancodes), whatever the layout: the arrows, and A and D, are Left and
// Right; Up and Down are Up and Down; Space, Return and the keypad's Enter are Enter; Tab is
// Tab, or Shift+Tab with a shift key held; Escape is Escape. A controller's d-pad gives Left,
// Right, Up and Down, its left stick Left and Right once pushed past half way (let go again
// under a third), its A button Enter. A key several of these hold goes up when the last lets
// go; the keyboard's own repeats are not presses.
class SdlKeyMapper {
public:
    explicit SdlKeyMapper(KeyInput& keys) : held_(keys) {}

    // True when the event was a key or controller event it used.
    bool Handle(const SDL_Event& event);
    // Every key let go (the window lost focus or went away).
    void ReleaseAll() { held_.ReleaseAll(); }

private:
    bool HandleKeyboard(const SDL_KeyboardEvent& key);
    bool HandleButton(const SDL_ControllerButtonEvent& button);
    bool HandleAxis(const SDL_ControllerAxisEvent& axis);

    // Held by a scancode, a controller's button or the side of its stick.
    HeldKeys held_;
};
