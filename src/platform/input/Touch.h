#pragma once

#include <glm/glm.hpp>

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as seen in the current frame; positions in pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
};
