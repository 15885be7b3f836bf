#pragma once

#include "platform/ui/UIDrawItem.h"

#include <vector>

class Scene;

// What the UI shows this frame, for a renderer to draw in order.
class UIDrawList {
public:
    // How far the focus mark reaches beyond the control in focus, in canvas units.
    static constexpr float kFocusMargin = 10.0f;

    // Every visible label, sprite and texture that is not clipped away entirely, back to
    // front: by depth, then creation order. The control the keys have in focus is marked by a
    // rounded plate of the focus colour, kFocusMargin larger, drawn just beneath it.
    static std::vector<UIDrawItem> Collect(const Scene& scene);
};
