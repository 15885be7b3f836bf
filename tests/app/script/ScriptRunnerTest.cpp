/*
 * Drives a ScriptRunner over a full game session and checks what the game did. The fixture puts a
 * probe component into the scene, and the probe writes what it sees into vectors that the fixture
 * owns. A test runs a script, then compares those vectors, the frame counter, the clock or the
 * session's services with literal values. The last test leaves the fixture aside, because it
 * compares runs that each need a fresh game.
 */
#include "script/ScriptRunner.h"

#include "platform/input/Input.h"
#include "script/ScriptError.h"
#include "support/RowName.h"
#include "support/TracedSession.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Writes down, every frame, the touches the game sees and the pause notifications it gets.
class InputProbe : public Cloneable<InputProbe> {
public:
    // Must be set before the first frame, since Update writes through it unchecked.
    std::vector<std::string>* frames = nullptr;
    std::vector<bool>* pauses = nullptr;

    // Adds one string per frame even when no finger is down, so the list is as long as the number
    // of frames and an empty string means no touches.
    void Update() override {
        std::ostringstream seen;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch touch = Input::GetTouch(i);
            seen << (i > 0 ? " | " : "") << touch.fingerId << " " << PhaseName(touch.phase) << " "
                 << touch.position.x << "," << touch.position.y << " d" << touch.deltaPosition.x
                 << "," << touch.deltaPosition.y;
        }
        frames->push_back(seen.str());
    }
    void OnApplicationPause(bool paused) override { pauses->push_back(paused); }

private:
    static const char* PhaseName(TouchPhase phase) {
        switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Stationary:
            return "still";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Canceled:
            return "canceled";
        }
        return "?";
    }
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() {
        InputProbe& probe = game_.engine().scene().CreateObject("probe").AddComponent<InputProbe>();
        probe.frames = &frames_;
        probe.pauses = &pauses_;
    }

    // Successive calls in one test use the same runner and game, so a later script goes on from
    // where the earlier one ended.
    void Run(const std::string& text) { runner_.Run(Script::Parse(text)); }
    // The line and message of the command that could not be carried out.
    std::string Failure(const std::string& text) {
        try {
            Run(text);
        } catch (const ScriptError& e) {
            return e.what();
        }
        return "no failure";
    }
    std::uint64_t FrameCount() { return game_.engine().clock().frameCount(); }

    // Declared before the runner, whose initializer needs the session.
    TracedSession game_;
    ScriptRunner runner_{game_.session(), 1.0f / 60.0f};
    std::vector<std::string> frames_;
    std::vector<bool> pauses_;
};

struct Timing {
    std::string script;
    std::uint64_t frames;
    double seconds;
};

// GoogleTest takes the row's test name from this text, so two rows must not come out the same.
void PrintTo(const Timing& r, std::ostream* out) {
    *out << RowName(r.script);
}

class ScriptRunnerTiming : public ScriptRunnerTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(ScriptRunnerTiming, AdvancesGameTimeInWholeFrames) {
    Run(GetParam().script);

    EXPECT_EQ(FrameCount(), GetParam().frames);
    EXPECT_NEAR(game_.engine().clock().time(), GetParam().seconds, 1e-6);
}

// A wait takes the fewest whole frames that cover it. At 1/60 s, wait 0.001 still costs one frame
// and wait 0.1 costs exactly 6. With frame-time 0.1, wait 0.3 and wait 0.25 take 3 frames each,
// which makes 0.6 s and not 0.55. A new frame-time applies only to later frames, and nothing after
// quit runs.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptRunnerTiming,
    ::testing::Values(Timing{"wait 1", 60, 1.0}, Timing{"wait 0.1", 6, 0.1},
                      Timing{"wait 0.001", 1, 1.0 / 60}, Timing{"wait 0", 0, 0.0},
                      Timing{"frames 7", 7, 7.0 / 60},
                      Timing{"frame-time 0.1\nwait 0.3\nwait 0.25", 6, 0.6},
                      Timing{"frames 2\nframe-time 0.5\nframes 2", 4, 2.0 / 60 + 1.0},
                      Timing{"frames 2\nquit\nframes 5", 2, 2.0 / 60},
                      Timing{"touch down 1 1\ntouch hold\ntouch up", 3, 3.0 / 60},
                      Timing{"dump\nad ready\nnetwork off\nclock 2027-01-01T00:00:00\npause on", 0,
                             0.0}),
    ::testing::PrintToStringParamName());

// A move is relative: 100,200 moved by 30,-10 gives 130,190. The extra frame at the end shows that
// an ended touch is gone one frame later.
TEST_F(ScriptRunnerTest, EachTouchCommandIsOneFrameOfThatFinger) {
    Run("touch down 100 200\ntouch move 30 -10\ntouch hold\ntouch up\nframes 1");

    EXPECT_EQ(frames_,
              (std::vector<std::string>{"0 began 100,200 d0,0", "0 moved 130,190 d30,-10",
                                        "0 still 130,190 d0,0", "0 ended 130,190 d0,0", ""}));
}

// finger2 has id 1. Each command runs one frame for both fingers, so the one not named is reported
// as still.
TEST_F(ScriptRunnerTest, SecondFingerMovesBesideTheFirst) {
    Run("touch down 10 10\nfinger2 down 500 600\nfinger2 move 5 0\nfinger2 up\ntouch up");

    EXPECT_EQ(frames_, (std::vector<std::string>{
                           "0 began 10,10 d0,0", "0 still 10,10 d0,0 | 1 began 500,600 d0,0",
                           "0 still 10,10 d0,0 | 1 moved 505,600 d5,0",
                           "0 still 10,10 d0,0 | 1 ended 505,600 d0,0", "0 ended 10,10 d0,0"}));
}

// A recording's events: any finger id, taken in together by the next frame.
TEST_F(ScriptRunnerTest, FingerEventsShareTheNextFrameAndRunNoneOfTheirOwn) {
    // Finger 5 goes down and moves before any frame runs, so the first frame sees a single began
    // at the later point with the move as its delta. The next delta counts from the last frame:
    // 131,190 less 120,200 is 11,-10. Finger 9 goes down and is canceled before one frame, yet
    // began is not lost: canceled waits for the frame after.
    Run("finger 5 down 100 200\nfinger 5 to 120 200\nframes 1\nfinger 5 to 130 190\n"
        "finger 5 by 1 0\nfinger 5 up\nframes 1\nfinger 9 down 1 1\nfinger 9 cancel\nframes 2");

    EXPECT_EQ(frames_, (std::vector<std::string>{"5 began 120,200 d20,0", "5 ended 131,190 d11,-10",
                                                 "9 began 1,1 d0,0", "9 canceled 1,1 d0,0"}));
}

TEST_F(ScriptRunnerTest, ScreenLineResizesAndKeyMSwitchesSoundWithoutAFrame) {
    Run("screen 600x900\nkey M");

    EXPECT_EQ(game_.engine().screenWidth(), 600);
    EXPECT_EQ(game_.engine().screenHeight(), 900);
    EXPECT_EQ(game_.engine().prefs().FindInt("Sound"), 0);
    EXPECT_EQ(FrameCount(), 0u);
}

struct RunFailure {
    std::string script;
    std::string message;
    // Frames run by the commands ahead of the failing one; that command and those after it add
    // none.
    std::uint64_t framesBefore;
};

void PrintTo(const RunFailure& r, std::ostream* out) {
    *out << RowName(r.script);
}

class ScriptRunnerFailure : public ScriptRunnerTest,
                            public ::testing::WithParamInterface<RunFailure> {};

TEST_P(ScriptRunnerFailure, StopsAtTheCommandWithItsLineAfterWhatRan) {
    EXPECT_EQ(Failure(GetParam().script), GetParam().message);
    EXPECT_EQ(FrameCount(), GetParam().framesBefore);
}

// Comment lines count towards the line number. The screen's far edges are already off it: with a
// width of 1080 the last valid x lies below 1080. The 30 frames are the half second waited before
// the press fails.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptRunnerFailure,
    ::testing::Values(
        RunFailure{"touch move 1 1", "script line 1: the first finger is not down", 0},
        RunFailure{"touch hold", "script line 1: the first finger is not down", 0},
        RunFailure{"touch down 1 1\ntouch up\ntouch up\nframes 9",
                   "script line 3: the first finger is not down", 2},
        RunFailure{"touch down 1 1\n# again\ntouch down 2 2",
                   "script line 3: the first finger is already down", 1},
        RunFailure{"finger2 up", "script line 1: the second finger is not down", 0},
        RunFailure{"touch down 1080 5", "script line 1: the point is off the 1080x1920 screen", 0},
        RunFailure{"touch down 5 1920", "script line 1: the point is off the 1080x1920 screen", 0},
        RunFailure{"wait 0.5\npress RestartBtn\nwait 1",
                   "script line 2: cannot tap RestartBtn: it is inactive", 30},
        RunFailure{"wait 0.5\npress NoSuchBtn\nwait 1",
                   "script line 2: cannot tap NoSuchBtn: no such visible control", 30},
        RunFailure{"press Game_Manager",
                   "script line 1: cannot tap Game_Manager: it is not a control", 0}),
    ::testing::PrintToStringParamName());

TEST_F(ScriptRunnerTest, ClockIsSetAndRunsOnWithGameTime) {
    EXPECT_EQ(game_.session().localClock().Now().ToString(), "2026-01-01T12:00:00");

    Run("wait 2.5\nclock 2027-06-15T23:59:59\nwait 1");

    EXPECT_EQ(game_.session().localClock().Now().ToString(), "2027-06-16T00:00:00");

    // 15 frames are 0.25 s, which takes 59.750 exactly to midnight; the precise form would show
    // leftover milliseconds.
    Run("clock 2027-06-16T23:59:59.750\nframes 15");

    EXPECT_EQ(game_.session().localClock().Now().ToPreciseString(), "2027-06-17T00:00:00");
}

TEST_F(ScriptRunnerTest, PauseReachesTheGame) {
    Run("frames 1\npause on\npause off\npause on");

    EXPECT_EQ(pauses_, (std::vector<bool>{true, false, true}));
}

// Each service is set more than once with different values, so only the last cue may show at the
// end.
TEST_F(ScriptRunnerTest, ServiceCuesReachTheirStandInsInScriptOrder) {
    Run("network off\nremote RateFrequency 3\nframes 1\nremote RateFrequency 5\nnetwork on\n"
        "network off");

    EXPECT_FALSE(game_.session().reachability().IsReachable());
    EXPECT_EQ(game_.session().remoteSettings().Value("RateFrequency"), 5);
}

TEST_F(ScriptRunnerTest, DumpWritesOneStateRecordStampedWithGameTime) {
    Run("wait 0.5\ndump");

    const auto states = game_.Records("state");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_DOUBLE_EQ(states[0]["t"].get<double>(), 0.5);
    EXPECT_EQ(states[0]["level"], 1);
}

struct DealtRun {
    std::string trace;
    std::uint64_t frames = 0;
    int calls = 0;
};

// The whole script at once for a share of 0.
DealtRun RunDealt(const Script& script, std::int64_t share) {
    TracedSession game;
    ScriptRunner runner(game.session(), 1.0f / 60.0f);
    DealtRun run;
    if (share == 0) {
        runner.Run(script);
    } else {
        // The runner keeps its place in the script between calls and returns true while some of it
        // is left.
        while (runner.Advance(script, share)) {
            ++run.calls;
        }
        // A finished script stays finished. The trace and frame count are read after this call, so
        // a stray frame would show up in them.
        EXPECT_FALSE(runner.Advance(script, share)) << share;
    }
    run.trace = game.TraceText();
    run.frames = game.engine().clock().frameCount();
    return run;
}

// A page's frame loop deals the frames out a few at a time; the game must not tell.
TEST(ScriptRunnerAdvanceTest, TheTraceIsTheSameHoweverTheFramesAreDealtOut) {
    const Script script = Script::Parse("wait 0.5\ndump\npress PlayBtn\ntouch down 540 400\n"
                                        "wait 0.3\ntouch move 98 0\nframes 3\ndump\n"
                                        "touch up\nwait 2\ndump\nquit\nwait 5\ndump");
    const DealtRun whole = RunDealt(script, 0);
    // The terms are wait 0.5, touch down, wait 0.3, touch move, frames 3, touch up and wait 2, 174
    // in all; press and dump add none.
    ASSERT_EQ(whole.frames, 30u + 1u + 18u + 1u + 3u + 1u + 120u);
    // Shares such as 7 and 45 break off in the middle of a wait, while 1000 covers the whole
    // script in one call.
    for (std::int64_t share : {1, 2, 7, 45, 1000}) {
        const DealtRun dealt = RunDealt(script, share);
        EXPECT_EQ(dealt.trace, whole.trace) << share;
        EXPECT_EQ(dealt.frames, whole.frames) << share;
        // Fewer calls would mean that one of them ran more than its share. For 7, 174 / 7 gives at
        // least 24.
        EXPECT_GE(dealt.calls, static_cast<int>(whole.frames / static_cast<std::uint64_t>(share)))
            << share;
    }
}
} // namespace
