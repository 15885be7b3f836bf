#pragma once

#include "assembly/GameSession.h"
#include "platform/sdk/DesktopLocalClock.h"
#include "script/ScriptCommand.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

// Writes a window session down as a run script while it plays: the header (a recording, the
// device's country, the saved state it started from), its local date and time and whether it
// reaches the internet, then before each frame the screen size and the frame's length when they
// change, the reachability when it changes, a clock line when the session's clock and the one the
// replay will run part by a millisecond, the touch and key events the frame takes in and the step
// itself,
// and the pause notifications and sound keys between frames. Every line goes out whole in one
// write and is flushed, so a crash of the game costs at most the line being written; lines are
// not synced to the disk one by one, so a power cut may cost the last few.
class SessionRecorder {
public:
    // The file started afresh, opened once, so a pipe the user names (a FIFO) reads the whole
    // recording; throws std::runtime_error when it cannot be written.
    static std::ofstream OpenFile(const std::filesystem::path& file);

    // Writes into out, opened by OpenFile on that file; says once through stopped when a write
    // fails and the recording ends there.
    SessionRecorder(std::ofstream out, const std::filesystem::path& file, GameSession& session,
                    std::function<void(const std::string&)> stopped);

    // Before the engine steps the frame of length dt.
    void Frame(Engine& engine, float dt);
    // As the engine is told.
    void Pause(Engine& engine, bool on);
    // Before the window passes the M key on.
    void SoundKey(Engine& engine);

private:
    void Write(const decltype(ScriptCommand::action)& action);
    void WriteInput(Engine& engine);
    void WriteNetwork();
    void WriteClock(Engine& engine, float dt);

    std::filesystem::path file_;
    std::ofstream out_;
    GameSession& session_;
    // The replay's clock runs on with game time from the last clock line: this, at that time.
    DateTime replayClockSet_;
    double replayClockSetAt_ = 0.0;
    std::optional<bool> online_;
    std::optional<command::Screen> screen_;
    std::optional<float> frameTime_;
    // How many of the touch and key events queued for the next frame are written already.
    std::size_t inputWritten_ = 0;
    std::size_t keysWritten_ = 0;
    std::function<void(const std::string&)> stopped_;
    bool failed_ = false;
};
