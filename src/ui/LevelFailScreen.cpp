#include "ui/LevelFailScreen.h"

LevelFailScreen* LevelFailScreen::instance = nullptr;

void LevelFailScreen::Start() {
    if (instance == nullptr) {
        instance = this;
    }
}

void LevelFailScreen::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void LevelFailScreen::EnableScreen(bool) {}
