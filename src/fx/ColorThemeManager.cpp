#include "fx/ColorThemeManager.h"

#include "platform/scene/InstanceSlot.h"

ColorThemeManager* ColorThemeManager::instance = nullptr;
ColorThemeManager::ChangeThemeAction ColorThemeManager::OnThemeChanged;

void ColorThemeManager::Start() {
    InstanceSlot::Claim(instance, *this);
    if (!themes.empty()) {
        currentTheme = themes.front();
    }
    OnThemeChanged.Raise();
}

void ColorThemeManager::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

void ColorThemeManager::ChangeTheme() {}
