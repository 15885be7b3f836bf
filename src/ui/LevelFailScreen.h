#pragma once

#include "platform/scene/Component.h"

class UILabel;

// Shown after a lost run; retries the level.
class LevelFailScreen : public Cloneable<LevelFailScreen> {
public:
    static LevelFailScreen* instance;

    // Claims `instance` when empty: the screen is built hidden and has no start-up before it
    // is first shown. A copy never claims it.
    LevelFailScreen();
    LevelFailScreen(const LevelFailScreen& other) = default;
    ~LevelFailScreen() override;

    UILabel* LevelCompletedLabel = nullptr;

    // Read the ball's step before the run is reset.
    void EnableScreen(bool isEnable);
    void RestartButton();
};
