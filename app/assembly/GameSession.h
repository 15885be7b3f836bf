#pragma once

#include "platform/engine/Engine.h"
#include "platform/sdk/DesktopLocalClock.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

struct SessionOptions {
    // Empty for a store that lives in memory only.
    std::filesystem::path dataDir;
    std::filesystem::path assetDir;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::ostream* trace = nullptr;
    bool echoLog = false;
    // The device as the outside services see it: its locale's country (two capital letters),
    // its local date and time when the run starts, whether it reaches the internet, whether
    // the stand-in ads network fills requests.
    std::string country = "GB";
    DateTime localClockStart{2026, 1, 1, 12, 0, 0};
    bool offline = false;
    bool adsFill = true;
    // Where the last frame is rendered as PNG; empty for none.
    std::filesystem::path screenshot;
    // Sound through the audio device rather than only into the trace.
    bool audio = false;
};

// One running game: the content checked, the saved state opened, the engine started and
// the scene assembled. Content and storage errors are thrown before any frame runs.
class GameSession {
public:
    explicit GameSession(const SessionOptions& options);
    ~GameSession();

    Engine& engine() { return *engine_; }
    DesktopLocalClock& localClock() { return *localClock_; }
    const SessionOptions& options() const { return options_; }
    void Step(float dt) { engine_->Step(dt); }

private:
    SessionOptions options_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<DesktopLocalClock> localClock_;
};
