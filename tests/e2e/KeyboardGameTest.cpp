/*
 * Plays a level inside the test process by key events alone while a recorder writes the session to
 * a file, then has the skipstone binary replay that file and compares the two traces. The game
 * lives in a block of its own, so it and its recorder are gone before the file is read and
 * replayed.
 */
#include "e2e/E2eRunner.h"
#include "level/SavedLevel.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIRoot.h"
#include "script/SessionRecorder.h"
#include "support/KeyPilot.h"
#include "support/TempDir.h"
#include "support/TracedSession.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

std::string ReadFile(const fs::path& file) {
    // Read as binary so that traces compare byte for byte; a file that does not open gives an
    // empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A game with no hand on the screen: the keys alone start it, steer it and press on, each
// frame written down as the window writes it.
class KeyboardGame {
public:
    explicit KeyboardGame(const fs::path& file)
        : recorder_(SessionRecorder::OpenFile(file), file, game_.session(),
                    [](const std::string&) {}) {}

    Engine& engine() { return game_.engine(); }
    std::string TraceText() const { return game_.TraceText(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The recorder gets the frame before the session steps it, and both get the same frame
            // time, so the recorded time matches the played time.
            recorder_.Frame(engine(), kFrame);
            game_.session().Step(kFrame);
        }
    }
    void Press(Key key) {
        // Down and up both come before the next frame; the three frames after them let the game
        // take the press in.
        engine().keys().Down(key);
        engine().keys().Up(key);
        Frames(3);
    }
    bool Up(const char* screen) { return engine().scene().Find(screen) != nullptr; }

    // Steers until the level is cleared and its screen is up, or lost; false when lost.
    bool PlayTheLevel() {
        KeyPilot pilot;
        // At most 120 * 60 = 7200 frames, two minutes of game time; running out of them counts as
        // lost.
        for (int frame = 0; frame < 120 * 60; ++frame) {
            if (Up("LevelFailScreen") || Up("ContinueScreen")) {
                return false;
            }
            if (Up("LevelClearScreen")) {
                return true;
            }
            pilot.Steer(engine().keys());
            Frames(1);
        }
        return false;
    }

    // As a player looking at the screen: Tab until the control is in focus, then Enter.
    void PressByKeys(const std::string& control) {
        // The focus is looked at before each Tab, so a control already in focus gets its Enter at
        // once. Twelve tries without it record a failure, but the test goes on.
        for (int tries = 0; tries < 12; ++tries) {
            const GameObject* focused = UIRoot::instance->focused();
            if (focused != nullptr && focused->name() == control) {
                Press(Key::Enter);
                return;
            }
            Press(Key::Tab);
        }
        ADD_FAILURE() << "the keys never reach " << control;
    }

private:
    // Declared before the recorder, which is built from this game's session: members are built in
    // this order and destroyed in reverse.
    TracedSession game_;
    SessionRecorder recorder_;
};

TEST(KeyboardGameTest, AKeyboardOnlyGameClearsALevelAndReplaysFromItsRecording) {
    TempDir dir;
    const fs::path file = dir.Path() / "session.script";
    std::string played;
    bool cleared = false;
    int levelAfter = 0;
    {
        KeyboardGame game(file);
        game.Frames(30);
        game.Press(Key::Enter);
        cleared = game.PlayTheLevel();
        if (cleared) {
            game.Frames(30);
            game.PressByKeys("NextLevelBtn");
            game.Frames(30);
        }
        levelAfter = SavedLevel::Current();
        // The trace is copied out here because the game ends with the block.
        played = game.TraceText();
    }
    const std::string script = ReadFile(file);
    const E2eRun replay =
        E2eRunner::Run({"run", "--data-dir", (dir.Path() / "replay").string(), "--script",
                        file.string(), "--trace", (dir.Path() / "replay.trace").string()});

    ASSERT_TRUE(cleared);
    EXPECT_EQ(levelAfter, 2);
    EXPECT_NE(played.find("\"tag\":\"End\""), std::string::npos);
    EXPECT_EQ(script.find("finger"), std::string::npos) << "no hand on the screen";
    EXPECT_NE(script.find("\nkey Right down\n"), std::string::npos);
    EXPECT_NE(script.find("\nkey Left up\n"), std::string::npos);
    EXPECT_NE(script.find("\nkey Tab down\n"), std::string::npos);
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    // Compared inside EXPECT_TRUE, so a mismatch prints the message and not two whole traces.
    EXPECT_TRUE(ReadFile(dir.Path() / "replay.trace") == played)
        << "the replay parts from the game it replays";
}
} // namespace
