#pragma once

#include "platform/engine/Engine.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

struct SessionOptions {
    // Empty for a store that lives in memory only.
    std::filesystem::path dataDir;
    std::filesystem::path assetDir;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::ostream* trace = nullptr;
    bool echoLog = false;
};

// One running game: the content checked, the saved state opened, the engine started and
// the scene assembled. Content and storage errors are thrown before any frame runs.
class GameSession {
public:
    explicit GameSession(const SessionOptions& options);
    ~GameSession();

    Engine& engine() { return *engine_; }
    void Step(float dt) { engine_->Step(dt); }

private:
    std::unique_ptr<Engine> engine_;
};
