#include "fx/ColorThemeManager.h"

ColorThemeManager* ColorThemeManager::instance = nullptr;
ColorThemeManager::ChangeThemeAction ColorThemeManager::OnThemeChanged;

void ColorThemeManager::Start() {
    if (instance == nullptr) {
        instance = this;
    }
    if (!themes.empty()) {
        currentTheme = themes.front();
    }
    OnThemeChanged.Raise();
}

void ColorThemeManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ColorThemeManager::ChangeTheme() {}
