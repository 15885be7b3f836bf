#pragma once

#include "fx/ThemeElement.h"
#include "platform/event/Event.h"
#include "platform/event/EventSink.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

class Material;

// Picks the theme of the level in force and colours the shared materials with it.
class ColorThemeManager : public Cloneable<ColorThemeManager> {
public:
    using ChangeThemeAction = Event<>;

    static ColorThemeManager* instance;

    std::vector<ThemeElement> themes;
    std::shared_ptr<Material> Block1Mat;
    std::shared_ptr<Material> Block2Mat;
    std::shared_ptr<Material> Cracked1Mat;
    std::shared_ptr<Material> Cracked2Mat;
    std::shared_ptr<Material> TankMat;
    ThemeElement currentTheme;

    // Raised after every theme selection.
    EventSink<> OnThemeChanged() { return OnThemeChanged_.sink(); }

    void Start() override;
    void OnDestroy() override;

    void ChangeTheme();
    void SetTheme();

    // Level 1 takes the first theme and the themes repeat in order; a floor modulo in 64
    // bits, so a stored level of 0, a negative one or one near the integer limits still
    // lands on a theme.
    static std::size_t ThemeIndex(std::int64_t level, std::size_t count);

private:
    Material& MaterialOf(TileFinish finish, TileShade shade) const;

    ChangeThemeAction OnThemeChanged_;
};
