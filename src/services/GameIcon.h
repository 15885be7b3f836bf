#pragma once

#include "platform/render/Image.h"

// The game's icon, the white ball over rows of tiles under a warm sky, drawn in code at
// any size: the same size gives the same pixels on every machine.
class GameIcon {
public:
    static Image Draw(int size);
};
