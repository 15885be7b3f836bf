/*
 * Turns the current level number into a theme and writes its colours into the shared block,
 * cracked and tank materials. Start and ChangeTheme both go through SetTheme, which tells
 * listeners last, when currentTheme and the materials already agree.
 */
#include "fx/ColorThemeManager.h"

#include "level/SavedLevel.h"
#include "platform/render/Material.h"
#include "platform/scene/InstanceSlot.h"

ColorThemeManager* ColorThemeManager::instance = nullptr;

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

// Each set's first material is the one its safe tiles wear at a level's start.
Material& ColorThemeManager::MaterialOf(TileFinish finish, TileShade shade) const {
    const bool first = shade == TileShade::Safe;
    if (finish == TileFinish::Cracked) {
        return first ? *Cracked1Mat : *Cracked2Mat;
    }
    return first ? *Block1Mat : *Block2Mat;
}

std::size_t ColorThemeManager::ThemeIndex(std::int64_t level, std::size_t count) {
    // The count is made signed first, since an unsigned one would turn a negative level into a
    // huge positive value.
    const auto n = static_cast<std::int64_t>(count);
    // With 5 themes, level 7 gives 6 % 5 = 1; level 0 gives -1 % 5 = -1, then (-1 + 5) % 5 = 4,
    // the last theme.
    const std::int64_t index = ((level - 1) % n + n) % n;
    return static_cast<std::size_t>(index);
}

void ColorThemeManager::SetTheme() {
    // An empty list would mean a modulo by zero, so the materials keep their colours and nothing
    // is raised.
    if (themes.empty()) {
        return;
    }
    currentTheme = themes[ThemeIndex(SavedLevel::Current(), themes.size())];
    for (TileShade shade : {TileShade::Safe, TileShade::Other}) {
        for (TileFinish finish : TileKind::kFinishes) {
            MaterialOf(finish, shade).SetColor(currentTheme.ColourOf(shade));
        }
    }
    TankMat->SetColor(currentTheme.TankColor);
    OnThemeChanged_.Raise();
}
