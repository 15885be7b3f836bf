/*
 * Checks that a recorded session replays in the binary, and how a run treats header lines, options
 * that contradict them, a cut-off end and saved state. Some tests feed a short recording or script
 * on standard input; others have the windowed game write a recording to a file or a named pipe and
 * then look at what arrived. Runs through the fixture get a fresh data directory each, so equal
 * scripts start from equal state.
 */
#include "e2e/E2eRunner.h"
#include "support/FifoPeer.h"
#include "support/OpenAlTestOutput.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Also used on a recording that is still being written; one that does not exist yet reads as
// empty.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A recording as play --record writes one: header, then each frame's events and step.
const std::string kRecording = "recording\n"
                               "country US\n"
                               "clock 2026-05-01T10:00:00\n"
                               "screen 540x960\n"
                               "frame-time 0.016666668\n"
                               "frames 1\n"
                               "finger 0 down 270 480\n"
                               "frames 1\n"
                               "finger 0 up\n"
                               "frame-time 0.4\n"
                               "frames 1\n"
                               "finger 1 down 270 400\n"
                               "frames 1\n"
                               "dump\n";

// Runs in data directories of their own, so no run sees what another saved.
class RecordingReplay : public ::testing::Test {
protected:
    E2eRun Run(const std::vector<std::string>& more, const std::string& script) {
        dirs_.push_back(std::make_unique<TempDir>());
        std::vector<std::string> args = {"run", "--data-dir",
                                         (dirs_.back()->Path() / "data").string()};
        args.insert(args.end(), more.begin(), more.end());
        return E2eRunner::Run(args, script);
    }

private:
    std::vector<std::unique_ptr<TempDir>> dirs_;
};

TEST_F(RecordingReplay, CutOffMidLineRunsUpToTheCutThenSaysWhereWithExit3) {
    // Cut inside a line that would still read as a move to another point.
    const std::string cut = kRecording + "finger 1 to 300 48";
    // The recording without its cut line is the measure: the cut run must print exactly the same.
    const E2eRun whole = Run({}, kRecording);
    const E2eRun replay = Run({}, cut);

    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    EXPECT_EQ(replay.exitCode, 3);
    EXPECT_NE(replay.err.find("script line 15 was cut off mid-line"), std::string::npos)
        << replay.err;
    EXPECT_EQ(replay.Records("state").size(), 1u);
    EXPECT_EQ(replay.out, whole.out);
}

TEST_F(RecordingReplay, PlainScriptWithoutFinalNewlineRunsItsLastLine) {
    // No "recording" line at the top, so here a missing newline at the end is no cut and the dump
    // still runs.
    const E2eRun run = Run({}, "wait 0.1\ndump");

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.Records("state").size(), 1u);
}

// Header and screen lines do what the options do, to the byte.
TEST_F(RecordingReplay, ScriptLinesGiveTheTraceOfTheOptions) {
    const std::string body = ReadFile(E2eRunner::Script("every-command.script"));
    const E2eRun byOptions = Run({"--country", "DE", "--screen", "720x1280"}, body);
    // The lines go ahead of the script's own, so they hold from the start as the options do.
    const E2eRun byLines = Run({}, "country DE\nscreen 720x1280\n" + body);

    ASSERT_EQ(byOptions.exitCode, 0) << byOptions.err;
    EXPECT_EQ(byLines.exitCode, 0) << byLines.err;
    EXPECT_EQ(byLines.out, byOptions.out);
}

TEST_F(RecordingReplay, OptionThatContradictsTheScriptsCountryIsRefused) {
    // An option that says the same as the recording is accepted; only a different country is
    // refused.
    const E2eRun same = Run({"--country", "US"}, kRecording);
    const E2eRun other = Run({"--country", "DE"}, kRecording);

    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(other.exitCode, 2);
    EXPECT_NE(other.err.find("script line 2: the script's country US is not --country DE"),
              std::string::npos)
        << other.err;
    EXPECT_EQ(other.out, "");
}

std::size_t FrameLines(const std::string& script) {
    std::size_t count = 0;
    for (std::size_t at = script.find("frames 1\n"); at != std::string::npos;
         at = script.find("frames 1\n", at + 1)) {
        ++count;
    }
    return count;
}

// The window on SDL's offscreen driver, killed without warning a few dozen frames in.
TEST_F(RecordingReplay, RecordingOfAKilledGameIsWholeLinesThatReplay) {
    TempDir dir;
    const fs::path recording = dir.Path() / "session.script";
    // The lambda limits the driver setting to the game itself; the replay below runs without it.
    const E2eRun play = [&] {
        const ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
        return E2eRunner::RunUntilKilled(
            {"play", "--window", "270x480", "--data-dir", (dir.Path() / "data").string(),
             "--record", recording.string()},
            [&](const std::string&) { return FrameLines(ReadFile(recording)) >= 40; });
    }();
    if (play.exitCode == 1) {
        GTEST_SKIP() << "no window on the offscreen driver: " << play.err;
    }

    // 128 + 9 = 137 shows that the signal ended the game, not the game itself.
    ASSERT_EQ(play.exitCode, 128 + SIGKILL) << play.err;
    const std::string text = ReadFile(recording);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // The dump lands on a line of its own only because the recording ends in a newline, as checked
    // above.
    const E2eRun replay = Run({}, text + "dump\n");
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(replay.Records("state").size(), 1u);
}

// As `cat pipe >file` reads one: from the moment the game opens it to the first time it closes
// it. The recording is opened once, so that reader gets all of it and the game ends on its own.
TEST_F(RecordingReplay, RecordingIntoANamedPipeReachesItsReaderWhole) {
    TempDir dir;
    const fs::path pipe = dir.Path() / "session.script";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The reader comes before the game, because opening a pipe for writing normally waits until
    // someone opens it for reading.
    FifoReader reader(pipe);
    std::optional<std::chrono::steady_clock::time_point> readerDone;
    const E2eRun play = [&] {
        const ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
        const ScopedEnv frames("SKIPSTONE_QUIT_AFTER_FRAMES", "30");
        OpenAlTestOutput::Configure();
        // A game that waits for a second reader that never comes is stopped, long after.
        return E2eRunner::RunUntilKilled(
            {"play", "--window", "270x480", "--data-dir", (dir.Path() / "data").string(),
             "--record", pipe.string()},
            [&](const std::string&) {
                // Notes once when the reader was first seen done. The game then has 60 seconds to
                // end by itself; until the reader is done, no time limit runs.
                if (!readerDone && reader.done()) {
                    readerDone = std::chrono::steady_clock::now();
                }
                return readerDone &&
                       std::chrono::steady_clock::now() - *readerDone > std::chrono::seconds(60);
            });
    }();
    if (play.exitCode == 1) {
        GTEST_SKIP() << "no window on the offscreen driver: " << play.err;
    }
    const std::string text = reader.Take();

    // A game that had to be stopped would report 137 here, so 0 means it ended on its own.
    EXPECT_EQ(play.exitCode, 0) << play.err;
    EXPECT_EQ(text.rfind("recording\ncountry ", 0), 0u) << text;
    // One line for each of the 30 frames the game was told to run, so none was lost in the pipe.
    EXPECT_EQ(FrameLines(text), 30u) << text;
}

// Both files are opened before any window, so a bad path costs no session.
TEST(PlayRecording, FileThatCannotBeWrittenStopsTheGameWithExit1NamingIt) {
    TempDir dir;
    const std::string nowhere = (dir.Path() / "no" / "such" / "file").string();
    for (const std::string option : {"--record", "--trace"}) {
        const E2eRun run =
            E2eRunner::Run({"play", "--data-dir", (dir.Path() / "data").string(), option, nowhere});

        EXPECT_EQ(run.exitCode, 1) << option;
        EXPECT_NE(run.err.find("to " + nowhere), std::string::npos) << run.err;
    }
}

TEST(PlayRecording, RecordingAndTraceInOneFileAreRefusedWithExit2) {
    TempDir dir;
    const E2eRun run =
        E2eRunner::Run({"play", "--data-dir", (dir.Path() / "data").string(), "--record",
                        (dir.Path() / "a").string(), "--trace", (dir.Path() / "." / "a").string()});

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--record and --trace must name different files"), std::string::npos)
        << run.err;
}

TEST_F(RecordingReplay, SavedStateLinesAreWhereTheRunStartsAndNeverWriteOverASavedGame) {
    TempDir dir;
    // Both runs use this one directory, unlike runs through the fixture, because the second must
    // find what the first saved.
    const std::vector<std::string> args = {"run", "--data-dir", (dir.Path() / "data").string()};
    const std::string script =
        "recording\nsaved {\"key\": \"CurrentLevelNumber\", \"int\": 4}\nwait 0.2\ndump\n";
    const E2eRun first = E2eRunner::Run(args, script);
    const E2eRun again = E2eRunner::Run(args, script);

    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(first.Records("state").size(), 1u);
    // The level comes from the saved line, as the directory was new.
    EXPECT_EQ(first.Records("state")[0]["level"], 4);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("is not empty; a recording's saved state is only played into a data "
                             "directory without one"),
              std::string::npos)
        << again.err;
    // The refusal comes before any trace, and the saved game is not played on.
    EXPECT_EQ(again.out, "");
}

TEST_F(RecordingReplay, ScreenLineSetsTheScreenTouchesMustLieOn) {
    const E2eRun run = Run({}, "screen 540x960\ntouch down 600 10\n");

    EXPECT_EQ(run.exitCode, 2);
    // The point's x of 600 is past the 540 set one line earlier, while its y of 10 is on the
    // screen.
    EXPECT_NE(run.err.find("script line 2: the point is off the 540x960 screen"), std::string::npos)
        << run.err;
}
} // namespace
