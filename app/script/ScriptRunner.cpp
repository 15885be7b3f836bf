#include "script/ScriptRunner.h"

#include "script/ScriptError.h"
#include "script/SoundKey.h"
#include "script/StateRecord.h"
#include "script/TapControl.h"

#include <string>

namespace {
std::string FingerName(int finger) {
    return finger == 0 ? "the first finger" : "the second finger";
}
} // namespace

ScriptRunner::ScriptRunner(GameSession& session, float frameTime)
    : session_(session), frames_(session.engine(), frameTime),
      services_(session.ads(), session.reachability(), session.remoteSettings()) {}

void ScriptRunner::Run(const Script& script) {
    for (const ScriptCommand& command : script.commands()) {
        if (!Execute(command)) {
            return;
        }
    }
}

bool ScriptRunner::Execute(const ScriptCommand& command) {
    std::visit([this, &command](const auto& action) { Do(action, command.line); }, command.action);
    return !std::holds_alternative<command::Quit>(command.action);
}

void ScriptRunner::Do(const command::Wait& wait, int) {
    frames_.RunFor(wait.seconds);
}

void ScriptRunner::Do(const command::Frames& frames, int) {
    frames_.RunFrames(frames.count);
}

void ScriptRunner::Do(const command::Press& press, int line) {
    if (auto failure = TapControl(session_.engine(), press.name)) {
        throw ScriptError(line, *failure);
    }
}

void ScriptRunner::Do(const command::TouchDown& down, int line) {
    const Engine& engine = session_.engine();
    if (down.position.x >= static_cast<float>(engine.screenWidth()) ||
        down.position.y >= static_cast<float>(engine.screenHeight())) {
        throw ScriptError(line, "the point is off the " + std::to_string(engine.screenWidth()) +
                                    "x" + std::to_string(engine.screenHeight()) + " screen");
    }
    ExpectDown(down.finger, false, line);
    session_.engine().input().Down(down.finger, down.position);
    frames_.RunFrames(1);
}

void ScriptRunner::Do(const command::TouchMove& move, int line) {
    ExpectDown(move.finger, true, line);
    session_.engine().input().MoveBy(move.finger, move.delta);
    frames_.RunFrames(1);
}

void ScriptRunner::Do(const command::TouchHold&, int line) {
    ExpectDown(0, true, line);
    frames_.RunFrames(1);
}

void ScriptRunner::Do(const command::TouchUp& up, int line) {
    ExpectDown(up.finger, true, line);
    session_.engine().input().Up(up.finger);
    frames_.RunFrames(1);
}

void ScriptRunner::Do(const command::Service& service, int) {
    services_.Route(service.cue);
}

void ScriptRunner::Do(const command::Clock& clock, int) {
    session_.scriptedClock().Set(clock.now);
}

void ScriptRunner::Do(const command::FrameTime& frameTime, int) {
    frames_.SetFrameTime(frameTime.seconds);
}

void ScriptRunner::Do(const command::Pause& pause, int) {
    session_.engine().ApplicationPause(pause.on);
}

void ScriptRunner::Do(const command::Screen& screen, int) {
    session_.engine().SetScreenSize(screen.width, screen.height);
}

void ScriptRunner::Do(const command::Finger& finger, int) {
    session_.engine().input().Queue(finger.event);
}

void ScriptRunner::Do(const command::SoundKey&, int) {
    PressSoundKey();
}

void ScriptRunner::Do(const command::KeyEvent& key, int) {
    session_.engine().keys().Queue(key.event);
}

void ScriptRunner::Do(const command::KeyTap& key, int) {
    session_.engine().keys().Down(key.key);
    session_.engine().keys().Up(key.key);
}

// Header lines are settled before the session starts.
void ScriptRunner::Do(const command::Recording&, int) {}

void ScriptRunner::Do(const command::Country&, int) {}

void ScriptRunner::Do(const command::Saved&, int) {}

void ScriptRunner::Do(const command::Dump&, int) {
    Engine& engine = session_.engine();
    engine.trace().Record("state", StateRecord(engine.scene()));
}

void ScriptRunner::Do(const command::Quit&, int) {}

void ScriptRunner::ExpectDown(int finger, bool down, int line) const {
    if (session_.engine().input().IsDown(finger) != down) {
        throw ScriptError(line, FingerName(finger) + (down ? " is not down" : " is already down"));
    }
}
