#include "ui/GameHUD.h"

GameHUD* GameHUD::instance = nullptr;

void GameHUD::Start() {
    if (instance == nullptr) {
        instance = this;
    }
}

void GameHUD::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GameHUD::ShowBestScore() {}

void GameHUD::HideBestScore() {}

void GameHUD::UpdateProgressionBar() {}

void GameHUD::UpdateScore(int) {}

void GameHUD::UpdateComboLevel(int, bool) {}
