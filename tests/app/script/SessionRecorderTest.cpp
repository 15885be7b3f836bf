#include "script/SessionRecorder.h"

#include "script/ScriptRunner.h"
#include "script/SoundKey.h"
#include "support/TempDir.h"
#include "support/TracedSession.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

void PrintTo(const DateTime& time, std::ostream* out) {
    *out << time.ToPreciseString();
}

namespace {
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A session driven as the window drives one, with the recorder told of each step, pause and
// key, without SDL.
class RecordedSession {
public:
    explicit RecordedSession(const fs::path& file, SessionOptions options = {})
        : game_(std::move(options)), recorder_(SessionRecorder::OpenFile(file), file,
                                               game_.session(), [](const std::string&) {}) {}

    TouchInput& input() { return game_.engine().input(); }
    void Step(float dt) {
        recorder_.Frame(game_.engine(), dt);
        game_.session().Step(dt);
    }
    void Pause(bool on) {
        recorder_.Pause(game_.engine(), on);
        game_.engine().ApplicationPause(on);
    }
    void SoundKey() {
        recorder_.SoundKey(game_.engine());
        PressSoundKey();
    }
    void Resize(int width, int height) { game_.engine().SetScreenSize(width, height); }
    GameSession& session() { return game_.session(); }
    std::string TraceText() const { return game_.TraceText(); }

private:
    // Must stay declared before the recorder, which is built from this session and is destroyed
    // first.
    TracedSession game_;
    SessionRecorder recorder_;
};

TEST(SessionRecorder, WritesWhatTheSessionTookInSoARunReplaysItToTheSameTrace) {
    TempDir dir;
    const fs::path file = dir.Path() / "session.script";
    std::string played;
    {
        // The inner scope destroys the recorder, so the script file is complete before it is read
        // back; the trace has to be copied out before then.
        RecordedSession session(file);
        session.Step(0.016f);
        // A tap within one frame starts the run.
        session.input().Down(0, {540.0f, 300.0f});
        session.input().Up(0);
        for (int i = 0; i < 20; ++i) {
            session.Step(i % 2 == 0 ? 0.02f : 0.0125f);
        }
        // A drag: two moves in one frame, then the hand is cut off by going away.
        session.input().Down(1, {500.0f, 500.0f});
        session.Step(0.017f);
        session.input().MoveTo(1, {520.25f, 501.0f});
        session.input().MoveTo(1, {561.5f, 499.0f});
        session.Step(0.017f);
        session.input().CancelAll();
        session.Pause(true);
        session.Pause(false);
        session.SoundKey();
        session.Resize(720, 1280);
        for (int i = 0; i < 40; ++i) {
            session.Step(0.03f);
        }
        played = session.TraceText();
    }
    const std::string script = ReadFile(file);
    TracedSession replay;
    // No step above lasted 1/60 s, so equal traces depend on the script carrying its own frame
    // lengths.
    ScriptRunner(replay.session(), 1.0f / 60.0f).Run(Script::Parse(script));

    // Both moves of the drag must survive in order before a single frame, not merge into the last
    // one. The cancel must precede the pause although no frame ran between them.
    EXPECT_NE(script.find("finger 1 to 520.25 501\nfinger 1 to 561.5 499\nframes 1\n"
                          "finger 1 cancel\npause on\npause off\nkey M\nscreen 720x1280\n"),
              std::string::npos)
        << script;
    // Without a landing the two traces could agree while showing hardly any play.
    EXPECT_NE(played.find("\"ev\":\"landing\""), std::string::npos);
    EXPECT_EQ(replay.TraceText(), played);
}

// The store holds whatever bytes it was given, UTF-8 or not; a replay starts from every one.
TEST(SessionRecorder, SavedKeysAndTextsComeBackByteForByteWhateverTheirBytes) {
    TempDir dir;
    const fs::path file = dir.Path() / "session.script";
    SessionOptions options;
    options.startPrefs = {
        {"LastSavedDateTime", std::string("2026-01-01T12:00:00\xff")},
        {"Char_\x80\xfe", 1},
        // Bytes that only look like UTF-8: cut short, overlong, a surrogate, past U+10FFFF.
        {"Broken", "\xe2\x82 \xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80"},
        // Text that reads like the escapes a recording writes is text all the same.
        {"Lookalike", "\\xff \\\xff \\u00e9 \xc3"},
        {"Valid", "caf\u00e9 #1\t\n \U0001f600"},
    };
    std::vector<PrefsStore::Entry> played;
    {
        TracedSession game(options);
        SessionRecorder(SessionRecorder::OpenFile(file), file, game.session(),
                        [](const std::string&) {});
        played = game.session().startPrefs();
    }
    const std::string script = ReadFile(file);
    SessionOptions replayed;
    replayed.startPrefs = Script::Parse(script).savedState();
    TracedSession replay(replayed);

    EXPECT_EQ(Script::Parse(script).savedState(), played) << script;
    EXPECT_EQ(replay.session().startPrefs(), played);
}

// A machine's clock runs on however game time goes: with it, ahead of it while the game stood
// still (in the background, a stalled frame cut short, a suspended engine), behind it when set
// back. In every frame the replay's clock reads what the session's read.
TEST(SessionRecorder, ClockLinesGiveTheReplayTheSessionsClockInEveryFrame) {
    TempDir dir;
    const fs::path file = dir.Path() / "session.script";
    DateTime wall = *DateTime::ParseWithFraction("2026-03-04T23:59:58.500");
    struct Step {
        float dt;
        std::int64_t wallMilliseconds;
        bool suspended;
    };
    std::vector<Step> steps;
    for (int i = 0; i < 30; ++i) {
        steps.push_back({0.016f, 16, false});
    }
    steps.push_back({1.0f / 3.0f, 40000, false});
    steps.push_back({0.02f, 20, true});
    steps.push_back({0.02f, 20, true});
    steps.push_back({Script::FrameLength(0.0), 0, false});
    steps.push_back({0.5f, -3600000, false});
    steps.push_back({0.0125f, 12, false});
    steps.push_back({0.0125f, 13, false});
    std::vector<DateTime> read;
    int clockLines = 0;
    {
        SessionOptions options;
        options.machineClock = [&wall] { return wall; };
        RecordedSession session(file, options);
        for (const Step& step : steps) {
            session.session().engine().SetSuspended(step.suspended);
            wall = wall.AddMilliseconds(step.wallMilliseconds);
            session.Step(step.dt);
            read.push_back(session.session().localClock().Now());
        }
    }
    const std::string script = ReadFile(file);
    const std::string together = script.substr(0, script.find("frame-time 0.33"));
    for (std::size_t at = together.find("\nclock "); at != std::string::npos;
         at = together.find("\nclock ", at + 1)) {
        ++clockLines;
    }
    TracedSession replay;
    std::vector<DateTime> replayed;
    ScriptRunner runner(replay.session(), 1.0f / 60.0f);
    std::size_t frame = 0;
    runner.SetAfterFrame([&](float) {
        replayed.push_back(replay.session().localClock().Now());
        if (++frame < steps.size()) {
            replay.engine().SetSuspended(steps[frame].suspended);
        }
    });
    replay.engine().SetSuspended(steps[0].suspended);
    runner.Run(Script::Parse(script));

    ASSERT_EQ(replayed.size(), read.size()) << script;
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(replayed[i], read[i]) << "frame " << i << " of\n" << script;
    }
    // While the two run together only the start has one.
    EXPECT_EQ(clockLines, 1) << script;
}

TEST(SessionRecorder, FileThatCannotBeWrittenIsRefusedBeforeAnything) {
    TempDir dir;

    EXPECT_THROW(SessionRecorder::OpenFile(dir.Path() / "no" / "such" / "file"),
                 std::runtime_error);
}
} // namespace
