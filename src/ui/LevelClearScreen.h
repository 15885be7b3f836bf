#pragma once

#include "platform/scene/Component.h"

class UILabel;

// Shown after a cleared level; leads to the next one.
class LevelClearScreen : public Cloneable<LevelClearScreen> {
public:
    static LevelClearScreen* instance;

    LevelClearScreen();

    UILabel* LevelClearLabel = nullptr;

    void Start() override;
    void OnDestroy() override;

    void EnableScreen(bool isEnable);
    void StartNewLevel();
};
