#pragma once

#include "platform/input/Touch.h"

// The running engine's touches for game code; index 0 is the first finger down.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
};
