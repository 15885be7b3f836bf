#pragma once

#include "platform/scene/Component.h"

// Makes a tile dip by 0.1 and come back up.
class TileDownEffect : public Cloneable<TileDownEffect> {
public:
    void DownEffect();
    void MoveUp();
};
