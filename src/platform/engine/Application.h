#pragma once

#include <filesystem>
#include <string>

// The application as the game sees it.
class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Where the game may keep files of its own; empty when it may keep none.
    static const std::filesystem::path& persistentDataPath();
};
