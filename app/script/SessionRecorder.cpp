#include "script/SessionRecorder.h"

#include "platform/log/PrintableText.h"
#include "script/ScriptText.h"

#include <stdexcept>

std::ofstream SessionRecorder::OpenFile(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw std::runtime_error("cannot write the recording to " + PrintableText(file.string()));
    }
    return out;
}

SessionRecorder::SessionRecorder(std::ofstream out, const std::filesystem::path& file,
                                 GameSession& session,
                                 std::function<void(const std::string&)> stopped)
    : file_(file), out_(std::move(out)), session_(session),
      replayClockSet_(session.localClock().Now()),
      replayClockSetAt_(session.engine().clock().time()), stopped_(std::move(stopped)) {
    Write(command::Recording{});
    Write(command::Country{session.options().country});
    for (const PrefsStore::Entry& entry : session.startPrefs()) {
        Write(command::Saved{entry});
    }
    Write(command::Clock{replayClockSet_});
    WriteNetwork();
}

void SessionRecorder::Frame(Engine& engine, float dt) {
    const command::Screen screen{engine.screenWidth(), engine.screenHeight()};
    if (screen_ != screen) {
        screen_ = screen;
        Write(screen);
    }
    if (frameTime_ != dt) {
        frameTime_ = dt;
        Write(command::FrameTime{dt});
    }
    WriteNetwork();
    WriteClock(engine, dt);
    WriteInput(engine);
    inputWritten_ = 0;
    keysWritten_ = 0;
    Write(command::Frames{1});
}

void SessionRecorder::Pause(Engine& engine, bool on) {
    // If two events are written here and a third arrives before the frame, Frame writes only the
    // third.
    WriteInput(engine);
    Write(command::Pause{on});
}

void SessionRecorder::SoundKey(Engine& engine) {
    WriteInput(engine);
    Write(command::SoundKey{});
}

void SessionRecorder::WriteInput(Engine& engine) {
    const auto& queued = engine.input().queued();
    for (; inputWritten_ < queued.size(); ++inputWritten_) {
        Write(command::Finger{queued[inputWritten_]});
    }
    const auto& keys = engine.keys().queued();
    for (; keysWritten_ < keys.size(); ++keysWritten_) {
        Write(command::KeyEvent{keys[keysWritten_]});
    }
}

void SessionRecorder::WriteNetwork() {
    const bool online = session_.reachability().IsReachable();
    if (online_ != online) {
        online_ = online;
        Write(command::Service{{ServiceScript::Kind::Network, "", "", online}});
    }
}

// What the game reads in the coming frame is the session's clock as it stands now; the replay's
// reads the game time of that frame, which a suspended engine does not move on. Where the two
// part by a millisecond, a clock line puts the replay's where the session's is, set before the
// frame moves the game time on and so that much earlier.
void SessionRecorder::WriteClock(Engine& engine, float dt) {
    const double now = engine.clock().time();
    const double frameTime = engine.suspended() ? now : now + dt;
    const DateTime read = session_.localClock().Now();
    const DateTime replayed = replayClockSet_.AddMilliseconds(
        DesktopLocalClock::MillisecondsBetween(replayClockSetAt_, frameTime));
    if (read == replayed) {
        return;
    }
    replayClockSet_ = read.AddMilliseconds(-DesktopLocalClock::MillisecondsBetween(now, frameTime));
    replayClockSetAt_ = now;
    Write(command::Clock{replayClockSet_});
}

// A failing disk ends the recording, never the game.
void SessionRecorder::Write(const decltype(ScriptCommand::action)& action) {
    if (failed_) {
        return;
    }
    const std::string line = ScriptLine({0, action}) + '\n';
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    out_.flush();
    if (!out_) {
        failed_ = true;
        stopped_("the recording stopped: cannot write to " + PrintableText(file_.string()));
    }
}
