/*
 * Plays a script's commands in order against a game session, running the frames each one asks for
 * before the next begins. Advance takes a command, std::visit picks the Do overload for its type,
 * and the count that Do returns becomes the frames owed. The place in the script, the frames still
 * owed and whether it has ended are kept between calls, so one long wait can be spread over many.
 * A press or touch command that cannot be carried out throws ScriptError with its line number.
 */
#include "script/ScriptRunner.h"

#include "script/ScriptError.h"
#include "script/SoundKey.h"
#include "script/StateRecord.h"
#include "script/TapControl.h"

#include <algorithm>
#include <string>

namespace {
// Gets only the ids of the touch commands, 0 or 1; queued finger events, which may have any id, do
// not go through ExpectDown.
std::string FingerName(int finger) {
    return finger == 0 ? "the first finger" : "the second finger";
}
} // namespace

ScriptRunner::ScriptRunner(GameSession& session, float frameTime)
    : session_(session), frames_(session.engine(), frameTime),
      services_(session.ads(), session.reachability(), session.remoteSettings()) {}

// Goes back to the first command but leaves the session as it is. The budget handed to Advance
// does not limit the script: when it is used up, the loop calls again.
void ScriptRunner::Run(const Script& script) {
    next_ = 0;
    owed_ = 0;
    ended_ = false;
    while (Advance(script, Script::kMaxFrames)) {
    }
}

bool ScriptRunner::Advance(const Script& script, std::int64_t frames) {
    for (;;) {
        const std::int64_t now = std::min(owed_, frames);
        frames_.RunFrames(now);
        owed_ -= now;
        frames -= now;
        // Tested before the budget, so a script whose last frame uses the budget up is reported as
        // ended in that same call. With 5 frames owed and a budget of 3, one call runs 3 and
        // returns true, and the next runs the other 2.
        if (owed_ == 0 && (ended_ || next_ == script.commands().size())) {
            ended_ = true;
            return false;
        }
        if (frames == 0) {
            return true;
        }
        // Budget left over means nothing is owed, so owed_ may be overwritten. next_ moves on
        // first, so a later Advance does not repeat a command that threw.
        const ScriptCommand& command = script.commands()[next_++];
        owed_ =
            std::visit([this, &command](const auto& action) { return Do(action, command.line); },
                       command.action);
        ended_ = std::holds_alternative<command::Quit>(command.action);
    }
}

std::int64_t ScriptRunner::Do(const command::Wait& wait, int) {
    return frames_.FramesFor(wait.seconds);
}

std::int64_t ScriptRunner::Do(const command::Frames& frames, int) {
    return frames.count;
}

std::int64_t ScriptRunner::Do(const command::Press& press, int line) {
    if (auto failure = TapControl(session_.engine(), press.name)) {
        throw ScriptError(line, *failure);
    }
    return 0;
}

// The screen size is read now because an earlier screen command may have changed it. On a screen
// 640 wide, x = 639.5 passes and x = 640 throws.
std::int64_t ScriptRunner::Do(const command::TouchDown& down, int line) {
    const Engine& engine = session_.engine();
    if (down.position.x >= static_cast<float>(engine.screenWidth()) ||
        down.position.y >= static_cast<float>(engine.screenHeight())) {
        throw ScriptError(line, "the point is off the " + std::to_string(engine.screenWidth()) +
                                    "x" + std::to_string(engine.screenHeight()) + " screen");
    }
    ExpectDown(down.finger, false, line);
    session_.engine().input().Down(down.finger, down.position);
    return 1;
}

std::int64_t ScriptRunner::Do(const command::TouchMove& move, int line) {
    ExpectDown(move.finger, true, line);
    session_.engine().input().MoveBy(move.finger, move.delta);
    return 1;
}

// Changes no input; the one frame it returns is its whole effect.
std::int64_t ScriptRunner::Do(const command::TouchHold&, int line) {
    ExpectDown(0, true, line);
    return 1;
}

std::int64_t ScriptRunner::Do(const command::TouchUp& up, int line) {
    ExpectDown(up.finger, true, line);
    session_.engine().input().Up(up.finger);
    return 1;
}

std::int64_t ScriptRunner::Do(const command::Service& service, int) {
    services_.Route(service.cue);
    return 0;
}

std::int64_t ScriptRunner::Do(const command::Clock& clock, int) {
    session_.scriptedClock().Set(clock.now);
    return 0;
}

std::int64_t ScriptRunner::Do(const command::FrameTime& frameTime, int) {
    frames_.SetFrameTime(frameTime.seconds);
    return 0;
}

std::int64_t ScriptRunner::Do(const command::Pause& pause, int) {
    session_.engine().ApplicationPause(pause.on);
    return 0;
}

std::int64_t ScriptRunner::Do(const command::Screen& screen, int) {
    session_.engine().SetScreenSize(screen.width, screen.height);
    return 0;
}

std::int64_t ScriptRunner::Do(const command::Finger& finger, int) {
    session_.engine().input().Queue(finger.event);
    return 0;
}

std::int64_t ScriptRunner::Do(const command::SoundKey&, int) {
    PressSoundKey();
    return 0;
}

std::int64_t ScriptRunner::Do(const command::KeyEvent& key, int) {
    session_.engine().keys().Queue(key.event);
    return 0;
}

// Both calls come before any frame runs, so the press and the release fall to the same frame.
std::int64_t ScriptRunner::Do(const command::KeyTap& key, int) {
    session_.engine().keys().Down(key.key);
    session_.engine().keys().Up(key.key);
    return 0;
}

// Header lines are settled before the session starts.
std::int64_t ScriptRunner::Do(const command::Recording&, int) {
    return 0;
}

std::int64_t ScriptRunner::Do(const command::Country&, int) {
    return 0;
}

std::int64_t ScriptRunner::Do(const command::Language&, int) {
    return 0;
}

std::int64_t ScriptRunner::Do(const command::Saved&, int) {
    return 0;
}

std::int64_t ScriptRunner::Do(const command::Dump&, int) {
    Engine& engine = session_.engine();
    engine.trace().Record("state", StateRecord(engine.scene()));
    return 0;
}

// Nothing to do here: Advance recognises the command by its type and takes none after it.
std::int64_t ScriptRunner::Do(const command::Quit&, int) {
    return 0;
}

// Called before the input is changed, so a refused touch command leaves the fingers as they were.
void ScriptRunner::ExpectDown(int finger, bool down, int line) const {
    if (session_.engine().input().IsDown(finger) != down) {
        throw ScriptError(line, FingerName(finger) + (down ? " is not down" : " is already down"));
    }
}
