#pragma once

#include "assembly/GameSession.h"
#include "platform/backend/headless/HeadlessFrameLoop.h"
#include "platform/backend/headless/ServiceScript.h"
#include "script/Script.h"

#include <cstdint>

// Plays a script against a running game, frame by frame. Each touch command takes one
// frame: the finger goes down, moves, holds still or lifts during that frame. What the
// outside services are to report goes to their stand-ins in script order.
class ScriptRunner {
public:
    ScriptRunner(GameSession& session, float frameTime);

    // Runs the commands in order, from the first, until a quit or the end. Throws ScriptError for a
    // command the game cannot carry out (a control that is not there to tap, a finger that is not
    // down); what ran before it stays in the trace.
    void Run(const Script& script);
    // The same, a few frames at a time, for a frame loop that must not block: runs commands
    // until this many more frames have run or the script ends, and is false once it has
    // ended. Every call takes the same script, which starts where Run would. The trace is the same
    // however the frames are dealt out.
    bool Advance(const Script& script, std::int64_t frames);
    // Called after every frame with its length.
    void SetAfterFrame(std::function<void(float)> afterFrame) {
        frames_.SetAfterFrame(std::move(afterFrame));
    }

private:
    // Each command does what it does between frames and returns how many frames follow it.

    std::int64_t Do(const command::Wait& wait, int line);
    std::int64_t Do(const command::Frames& frames, int line);
    std::int64_t Do(const command::Press& press, int line);
    std::int64_t Do(const command::TouchDown& down, int line);
    std::int64_t Do(const command::TouchMove& move, int line);
    std::int64_t Do(const command::TouchHold& hold, int line);
    std::int64_t Do(const command::TouchUp& up, int line);
    std::int64_t Do(const command::Service& service, int line);
    std::int64_t Do(const command::Clock& clock, int line);
    std::int64_t Do(const command::FrameTime& frameTime, int line);
    std::int64_t Do(const command::Pause& pause, int line);
    std::int64_t Do(const command::Screen& screen, int line);
    std::int64_t Do(const command::Finger& finger, int line);
    std::int64_t Do(const command::SoundKey& key, int line);
    std::int64_t Do(const command::KeyEvent& key, int line);
    std::int64_t Do(const command::KeyTap& key, int line);
    std::int64_t Do(const command::Recording& recording, int line);
    std::int64_t Do(const command::Country& country, int line);
    std::int64_t Do(const command::Language& language, int line);
    std::int64_t Do(const command::Saved& saved, int line);
    std::int64_t Do(const command::Dump& dump, int line);
    std::int64_t Do(const command::Quit& quit, int line);

    void ExpectDown(int finger, bool down, int line) const;

    GameSession& session_;
    HeadlessFrameLoop frames_;
    ServiceScript services_;
    std::size_t next_ = 0;
    // Frames the last command still has to run.
    std::int64_t owed_ = 0;
    bool ended_ = false;
};
