#pragma once

#include "platform/input/KeyInput.h"
#include "platform/input/Touch.h"

#include <vector>

// The running engine's touches and keys for game code; index 0 is the first finger down.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    // Held in this frame.
    static bool GetKey(Key key);
    // Pressed in this frame.
    static bool GetKeyDown(Key key);
    // Pressed in this frame, in the order they went down.
    static const std::vector<Key>& KeysPressed();
};
