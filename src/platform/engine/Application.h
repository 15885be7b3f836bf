#pragma once

#include <string>

// The application as the game sees it.
class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};
