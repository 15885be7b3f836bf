#include "ui/LevelClearScreen.h"

LevelClearScreen* LevelClearScreen::instance = nullptr;

void LevelClearScreen::Start() {
    if (instance == nullptr) {
        instance = this;
    }
}

void LevelClearScreen::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void LevelClearScreen::EnableScreen(bool) {}
