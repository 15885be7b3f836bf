#include "script/SessionRecorder.h"

#include "script/ScriptRunner.h"
#include "script/SoundKey.h"
#include "support/TempDir.h"
#include "support/TracedSession.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A session driven as the window drives one, with the recorder told of each step, pause and
// key, without SDL.
class RecordedSession {
public:
    explicit RecordedSession(const fs::path& file) : recorder_(file, game_.session()) {}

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
    std::string TraceText() const { return game_.TraceText(); }

private:
    TracedSession game_;
    SessionRecorder recorder_;
};

TEST(SessionRecorder, WritesWhatTheSessionTookInSoARunReplaysItToTheSameTrace) {
    TempDir dir;
    const fs::path file = dir.Path() / "session.script";
    std::string played;
    {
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
    ScriptRunner(replay.session(), 1.0f / 60.0f).Run(Script::Parse(script));

    EXPECT_NE(script.find("finger 1 to 520.25 501\nfinger 1 to 561.5 499\nframes 1\n"
                          "finger 1 cancel\npause on\npause off\nkey M\nscreen 720x1280\n"),
              std::string::npos)
        << script;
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
        SessionRecorder(file, game.session());
        played = game.session().startPrefs();
    }
    const std::string script = ReadFile(file);
    SessionOptions replayed;
    replayed.startPrefs = Script::Parse(script).savedState();
    TracedSession replay(replayed);

    EXPECT_EQ(Script::Parse(script).savedState(), played) << script;
    EXPECT_EQ(replay.session().startPrefs(), played);
}

TEST(SessionRecorder, FileThatCannotBeWrittenIsRefusedBeforeAnything) {
    TempDir dir;
    TracedSession game;

    EXPECT_THROW(SessionRecorder(dir.Path() / "no" / "such" / "file", game.session()),
                 std::runtime_error);
}
} // namespace
