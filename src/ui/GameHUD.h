#pragma once

#include "platform/scene/Component.h"

// The HUD between and during runs, and the settings panel.
class GameHUD : public Behaviour<GameHUD> {
public:
    static GameHUD* instance;

    void Start() override;
    void OnDestroy() override;

    void ShowBestScore();
    void HideBestScore();
    void UpdateProgressionBar();
    void UpdateScore(int score);
    void UpdateComboLevel(int comboNumber, bool isEnable);
};
