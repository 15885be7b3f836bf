#include "fx/ColorThemeManager.h"

#include "level/SavedLevel.h"
#include "platform/render/Material.h"
#include "platform/scene/InstanceSlot.h"

ColorThemeManager* ColorThemeManager::instance = nullptr;
ColorThemeManager::ChangeThemeAction ColorThemeManager::OnThemeChanged;

void ColorThemeManager::Start() {
    InstanceSlot::Claim(instance, *this);
    SetTheme();
}

void ColorThemeManager::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

void ColorThemeManager::ChangeTheme() {
    SetTheme();
}

std::size_t ColorThemeManager::ThemeIndex(std::int64_t level, std::size_t count) {
    const auto n = static_cast<std::int64_t>(count);
    const std::int64_t index = ((level - 1) % n + n) % n;
    return static_cast<std::size_t>(index);
}

void ColorThemeManager::SetTheme() {
    if (themes.empty()) {
        return;
    }
    currentTheme = themes[ThemeIndex(SavedLevel::Current(), themes.size())];
    Block1Mat->SetColor(currentTheme.color1);
    Cracked1Mat->SetColor(currentTheme.color1);
    Block2Mat->SetColor(currentTheme.color2);
    Cracked2Mat->SetColor(currentTheme.color2);
    TankMat->SetColor(currentTheme.TankColor);
    OnThemeChanged.Raise();
}
