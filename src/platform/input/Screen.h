#pragma once

// The drawable size in pixels.
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};
