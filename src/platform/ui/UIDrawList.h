#pragma once

#include "platform/ui/UIDrawItem.h"

#include <vector>

class Scene;

// What the UI shows this frame, for a renderer to draw in order.
class UIDrawList {
public:
    // Every visible label, sprite and texture that is not clipped away entirely, back to
    // front: by depth, then creation order.
    static std::vector<UIDrawItem> Collect(const Scene& scene);
};
