#pragma once

#include "platform/scene/Component.h"

#include <functional>
#include <glm/glm.hpp>

class UIButton;

// A screen that comes up on its own, not at the player's tap. Each time it is shown it grows
// in from `fromScale` and fades in from `fromAlpha` through the panel on its object over
// `duration`, and its controls hold their taps for `guard` seconds of game time (up to the
// first frame at or after that), so a tap meant for what was there before does nothing.
// It never starts fully transparent: a screen that cannot be seen takes no touch, and one
// would fall through to what lies beneath.
class UIEntrance : public Cloneable<UIEntrance> {
public:
    float duration = 0.2f;
    float guard = 0.35f;
    float fromScale = 0.9f;
    float fromAlpha = 0.25f;

    // The player opened it with their own tap: it shows whole and answers at once.
    void ShownByPlayer();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Show(float progress);
    void ForEachControl(const GameObject& object, const std::function<void(UIButton&)>& visit);

    double shownAt_ = 0.0;
    bool entering_ = false;
    glm::vec3 restScale_{1.0f};
};
