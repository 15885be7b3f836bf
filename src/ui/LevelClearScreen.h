#pragma once

#include "platform/scene/Component.h"

class UILabel;

// Shown after a cleared level; leads to the next one.
class LevelClearScreen : public Cloneable<LevelClearScreen> {
public:
    static LevelClearScreen* instance;

    // Claims `instance` when empty: the screen is built hidden and has no start-up before it
    // is first shown. A copy never claims it.
    LevelClearScreen();
    LevelClearScreen(const LevelClearScreen& other) = default;
    ~LevelClearScreen() override;

    UILabel* LevelClearLabel = nullptr;

    void EnableScreen(bool isEnable);
    void StartNewLevel();
};
