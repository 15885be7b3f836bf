#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <optional>

// The play command's words, read by the program before it loads the media module, which plays
// the game with them.
struct PlayOptions {
    std::filesystem::path assetDir;
    std::filesystem::path soundDir;
    std::filesystem::path dataDir;
    // Where skipstone.log (and OpenAL Soft's openal.log) go: the data directory when it was
    // named, else the state directory.
    std::filesystem::path logDir;
    std::optional<glm::ivec2> windowSize;
    bool fullscreen = false;
    std::optional<std::filesystem::path> recordFile;
    std::optional<std::filesystem::path> traceFile;
    // SKIPSTONE_QUIT_AFTER_FRAMES: close after that many presented frames (0: never).
    int quitAfterFrames = 0;
    // Every log line on the terminal too, and the libraries' own messages left as they are.
    bool verbose = false;
};
