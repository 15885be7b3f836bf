#pragma once

#include "level/TileKind.h"
#include "platform/render/Color.h"

#include <string>
#include <vector>

// One colour theme. The content gives every colour as 8-bit channels; they are held here
// already divided by 255, the form materials take.
struct ThemeElement {
    std::string themeName;
    Color color1;
    Color color2;
    Color TankColor;
    std::vector<Color> SplashColors;

    // The first colour is the safe tiles' at a level's start, the second the others'.
    Color ColourOf(TileShade shade) const { return shade == TileShade::Safe ? color1 : color2; }
};
