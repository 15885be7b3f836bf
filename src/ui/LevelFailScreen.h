#pragma once

#include "platform/scene/Component.h"

class UILabel;

// Shown after a lost run; retries the level.
class LevelFailScreen : public Cloneable<LevelFailScreen> {
public:
    static LevelFailScreen* instance;

    LevelFailScreen();

    UILabel* LevelCompletedLabel = nullptr;

    void Start() override;
    void OnDestroy() override;

    // Read the ball's step before the run is reset.
    void EnableScreen(bool isEnable);
    void RestartButton();
};
