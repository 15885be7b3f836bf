#pragma once

#include "fx/ThemeElement.h"
#include "platform/event/Event.h"
#include "platform/scene/Component.h"

#include <vector>

// The theme in force, read by the track generator to colour the tile materials.
class ColorThemeManager : public Cloneable<ColorThemeManager> {
public:
    using ChangeThemeAction = Event<>;

    static ColorThemeManager* instance;
    // Raised after every theme selection.
    static ChangeThemeAction OnThemeChanged;

    std::vector<ThemeElement> themes;
    ThemeElement currentTheme;

    void Start() override;
    void OnDestroy() override;

    void ChangeTheme();
};
