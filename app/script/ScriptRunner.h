#pragma once

#include "assembly/GameSession.h"
#include "platform/backend/headless/HeadlessFrameLoop.h"
#include "platform/backend/headless/ServiceScript.h"
#include "script/Script.h"

// Plays a script against a running game, frame by frame. Each touch command takes one
// frame: the finger goes down, moves, holds still or lifts during that frame. What the
// outside services are to report goes to their stand-ins in script order.
class ScriptRunner {
public:
    ScriptRunner(GameSession& session, float frameTime);

    // Runs the commands in order until a quit or the end. Throws ScriptError for a command
    // the game cannot carry out (a control that is not there to tap, a finger that is not
    // down); what ran before it stays in the trace.
    void Run(const Script& script);
    // Called after every frame with its length.
    void SetAfterFrame(std::function<void(float)> afterFrame) {
        frames_.SetAfterFrame(std::move(afterFrame));
    }

private:
    // False when the run ends here.
    bool Execute(const ScriptCommand& command);

    void Do(const command::Wait& wait, int line);
    void Do(const command::Frames& frames, int line);
    void Do(const command::Press& press, int line);
    void Do(const command::TouchDown& down, int line);
    void Do(const command::TouchMove& move, int line);
    void Do(const command::TouchHold& hold, int line);
    void Do(const command::TouchUp& up, int line);
    void Do(const command::Service& service, int line);
    void Do(const command::Clock& clock, int line);
    void Do(const command::FrameTime& frameTime, int line);
    void Do(const command::Pause& pause, int line);
    void Do(const command::Screen& screen, int line);
    void Do(const command::Finger& finger, int line);
    void Do(const command::SoundKey& key, int line);
    void Do(const command::KeyEvent& key, int line);
    void Do(const command::KeyTap& key, int line);
    void Do(const command::Recording& recording, int line);
    void Do(const command::Country& country, int line);
    void Do(const command::Saved& saved, int line);
    void Do(const command::Dump& dump, int line);
    void Do(const command::Quit& quit, int line);

    void ExpectDown(int finger, bool down, int line) const;

    GameSession& session_;
    HeadlessFrameLoop frames_;
    ServiceScript services_;
};
