#pragma once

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
};
