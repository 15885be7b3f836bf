/*
 * Runs the game's flow controller through start-up, the delayed start of a level, the answer to a
 * measured frame rate, a loss, a game over and a level clear. Saved values are written first,
 * since start-up and level start read them; then frames run, Watch marks the current end of the
 * trace, one call is made on the controller, and Since returns what was recorded after the mark.
 * Times are stripped from those records, so whole lists can be compared, order included. Three
 * frames of a sixtieth are the least that bring the game to a started level.
 */
#include "core/Game_Manager.h"

#include "core/Player_Handler.h"
#include "platform/engine/Application.h"
#include "platform/render/QualitySettings.h"
#include "platform/storage/PrefsStore.h"
#include "services/Custom_Ostra.h"
#include "support/RowName.h"
#include "support/TracedSession.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {
using nlohmann::json;

// The records written since the test began watching, of the kinds it asks for.
class Game_ManagerTest : public ::testing::Test {
protected:
    // Remembers a position and copies nothing. A test that skips it sees the trace from the first
    // record, as the start-up test needs.
    void Watch() { watchedFrom_ = game_.Records().size(); }
    std::vector<json> Since(const std::vector<std::string>& kinds) const {
        std::vector<json> found;
        const auto all = game_.Records();
        // Records are walked on the outside and kinds on the inside, so the result keeps the
        // trace's order whatever order the kinds are given in.
        for (std::size_t i = watchedFrom_; i < all.size(); ++i) {
            for (const std::string& kind : kinds) {
                if (all[i]["ev"] == kind) {
                    json record = all[i];
                    // The time of a record depends on the frame it fell in; with it left in, no
                    // record would equal an expected one written by hand.
                    record.erase("t");
                    found.push_back(record);
                }
            }
        }
        return found;
    }
    // A game over may save other values too, so only writes to this key are kept and the expected
    // lists stay exact.
    std::vector<json> BestScoreWrites() const {
        std::vector<json> writes;
        for (const json& record : Since({"pref"})) {
            if (record["key"] == "BestScore") {
                writes.push_back(record);
            }
        }
        return writes;
    }

    TracedSession game_;
    std::size_t watchedFrom_ = 0;
};

// The exact list also proves that each setting is made once in the first frame, quality before
// frame rate.
TEST_F(Game_ManagerTest, StartUpSelectsQualityPreset2AndTargets60Fps) {
    game_.RunFrames(1);

    EXPECT_EQ(Since({"quality", "target-fps"}),
              (std::vector<json>{{{"ev", "quality"}, {"value", 2}},
                                 {{"ev", "target-fps"}, {"value", 60}}}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Game_Manager::instance, game_.engine().scene().FindObjectOfType<Game_Manager>());
}

// Frames are counted from 1, the start-up frame, and firstFrameAfter is the one in which StartGame
// runs. With frames of 0.003 s, seven more frames after the first make 0.021 s, so it is frame 8.
struct StartDelay {
    float frameTime;
    int firstFrameAfter;
};

void PrintTo(const StartDelay& r, std::ostream* out) {
    *out << RowName(1.0f / r.frameTime, "fps");
}

class Game_ManagerStartDelay : public Game_ManagerTest,
                               public ::testing::WithParamInterface<StartDelay> {};

TEST_P(Game_ManagerStartDelay, StartGameRunsAtTheFirstFrameAtLeast20msAfterStartUp) {
    const StartDelay delay = GetParam();
    game_.RunFrames(1, delay.frameTime);
    Game_Manager& flow = *Game_Manager::instance;
    // Each pass looks at the state before running a further frame, so the last frame run is the
    // one that should start the game. Until then the level number stays at -1.
    for (int frame = 1; frame < delay.firstFrameAfter; ++frame) {
        EXPECT_TRUE(flow.IsInvoking("StartGame")) << "frame " << frame;
        EXPECT_EQ(flow.currentLevelNumber, -1) << "frame " << frame;
        game_.RunFrames(1, delay.frameTime);
    }

    EXPECT_FALSE(flow.IsInvoking("StartGame"));
    EXPECT_EQ(flow.currentLevelNumber, 1);
}

// At a sixtieth one frame is 16.7 ms, short of the 20, and two are 33.3, hence frame 3; at a
// thirtieth a single frame is enough, hence frame 2.
INSTANTIATE_TEST_SUITE_P(FrameLengths, Game_ManagerStartDelay,
                         ::testing::Values(StartDelay{1.0f / 60, 3}, StartDelay{1.0f / 30, 2},
                                           StartDelay{0.1f, 2}, StartDelay{0.015f, 3},
                                           StartDelay{0.003f, 8}),
                         ::testing::PrintToStringParamName());

TEST_F(Game_ManagerTest, StartGamePlaysTheSavedLevel) {
    game_.engine().prefs().SetInt("CurrentLevelNumber", 4);

    game_.RunFrames(3);

    EXPECT_EQ(Game_Manager::instance->currentLevelNumber, 4);
}

// The reaction is the full list of quality and Haptic records in order, and hapticAfter is the
// saved value once they are done.
struct FrameRate {
    float fps;
    std::vector<json> reaction;
    int hapticAfter;
};

void PrintTo(const FrameRate& r, std::ostream* out) {
    *out << RowName(r.fps, "fps");
}

class Game_ManagerFrameRate : public Game_ManagerTest,
                              public ::testing::WithParamInterface<FrameRate> {};

TEST_P(Game_ManagerFrameRate, SlowDevicesLoseHapticsAndQuality) {
    // Haptics start switched on, so both outcomes show: an untouched 1 or a written 0.
    game_.engine().prefs().SetInt("Haptic", 1);
    game_.RunFrames(3);
    Watch();

    // The measured mean is handed over directly, which spares the test from running frames at that
    // rate.
    Custom_Ostra::instance()->FPSCheckCompleted(GetParam().fps);

    std::vector<json> reaction;
    for (const json& record : Since({"pref", "quality"})) {
        if (record["ev"] == "quality" || record["key"] == "Haptic") {
            reaction.push_back(record);
        }
    }
    EXPECT_EQ(reaction, GetParam().reaction);
    EXPECT_EQ(game_.engine().prefs().FindInt("Haptic"), GetParam().hapticAfter);
    // Every row's reaction ends with a quality record, so the last one names the level that has to
    // be in force.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), GetParam().reaction.back()["value"]);
}

const json kQuality2 = {{"ev", "quality"}, {"value", 2}};
const json kHapticOff = {{"ev", "pref"}, {"key", "Haptic"}, {"int", 0}};
const json kQuality0 = {{"ev", "quality"}, {"value", 0}};

// The limit is 55 and belongs to the good side: 55.0 keeps preset 2 and haptics, 54.9 loses both.
INSTANTIATE_TEST_SUITE_P(Means, Game_ManagerFrameRate,
                         ::testing::Values(FrameRate{55.0f, {kQuality2}, 1},
                                           FrameRate{60.0f, {kQuality2}, 1},
                                           FrameRate{54.9f, {kHapticOff, kQuality0}, 0},
                                           FrameRate{20.0f, {kHapticOff, kQuality0}, 0}),
                         ::testing::PrintToStringParamName());

TEST_F(Game_ManagerTest, DisabledControllerDoesNotReactToTheFrameRate) {
    game_.RunFrames(3);
    Game_Manager::instance->gameObject().SetActive(false);
    Watch();

    // At 30 an active controller would lower the quality and write Haptic. The key was not set in
    // this test, so its absence proves that nothing was written.
    Custom_Ostra::instance()->FPSCheckCompleted(30.0f);

    EXPECT_TRUE(Since({"quality"}).empty());
    EXPECT_FALSE(game_.engine().prefs().HasKey("Haptic"));
}

// An empty savedBest means the key is absent from the store, an empty written means that no write
// may happen, and an empty bestAfter that the key is still absent.
struct BestScore {
    std::optional<int> savedBest;
    int score;
    std::optional<int> written;
    std::optional<int> bestAfter;
};

void PrintTo(const BestScore& r, std::ostream* out) {
    *out << RowName(r.savedBest ? "best_" + std::to_string(*r.savedBest) : "no_best", "score",
                    r.score);
}

class Game_ManagerGameOver : public Game_ManagerTest,
                             public ::testing::WithParamInterface<BestScore> {};

TEST_P(Game_ManagerGameOver, KeepsAHigherScoreAsBestThenResetsTheRun) {
    const BestScore c = GetParam();
    if (c.savedBest) {
        game_.engine().prefs().SetInt("BestScore", *c.savedBest);
    }
    game_.RunFrames(3);
    Player_Handler& ball = *Player_Handler::instance;
    ball.score = c.score;
    // Any step but 0 would do; it makes the reset visible.
    ball.currentStep = 17;
    Watch();

    Game_Manager::instance->GameOver();

    std::vector<json> expected;
    if (c.written) {
        expected.push_back({{"ev", "pref"}, {"key", "BestScore"}, {"int", *c.written}});
    }
    EXPECT_EQ(BestScoreWrites(), expected);
    EXPECT_EQ(game_.engine().prefs().FindInt("BestScore"), c.bestAfter);
    EXPECT_EQ(ball.score, 0);
    EXPECT_EQ(ball.currentStep, 0);
}

// Only a strictly higher score is written, and a missing best counts as 0: with none saved, 0
// writes nothing and 7 is saved; against 10, an equal 10 writes nothing and 11 does.
INSTANTIATE_TEST_SUITE_P(Scores, Game_ManagerGameOver,
                         ::testing::Values(BestScore{std::nullopt, 0, std::nullopt, std::nullopt},
                                           BestScore{std::nullopt, 7, 7, 7},
                                           BestScore{10, 10, std::nullopt, 10},
                                           BestScore{10, 5, std::nullopt, 10},
                                           BestScore{10, 11, 11, 11}),
                         ::testing::PrintToStringParamName());

TEST_F(Game_ManagerTest, LossWithNoVideoReadyIsAGameOverAtOnce) {
    game_.RunFrames(3);
    Player_Handler& ball = *Player_Handler::instance;
    ball.score = 8;
    ball.currentStep = 5;
    Watch();

    // No frame runs between this call and the checks, so the game over has to happen inside it.
    // Nothing was saved before, so the 8 becomes the best score.
    Game_Manager::instance->ContinuePopUp();

    EXPECT_EQ(BestScoreWrites(),
              (std::vector<json>{{{"ev", "pref"}, {"key", "BestScore"}, {"int", 8}}}));
    EXPECT_EQ(ball.score, 0);
    EXPECT_EQ(ball.currentStep, 0);
}

TEST_F(Game_ManagerTest, LevelClearShowsTheClearScreenOneSecondLater) {
    const float frameTime = 0.3f;
    // Frames of 0.3 s are longer than the 20 ms start delay, so two of them already bring the
    // level up.
    game_.RunFrames(2, frameTime);
    Game_Manager& flow = *Game_Manager::instance;

    flow.LevelClear();

    // The checks fall 0, 0.3, 0.6 and 0.9 s after the clear, all short of a second; the fourth
    // frame reaches 1.2 s and the delayed call is gone.
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_TRUE(flow.IsInvoking("goLevelClearDelay")) << "at " << game_.engine().clock().time();
        game_.RunFrames(1, frameTime);
    }
    EXPECT_FALSE(flow.IsInvoking("goLevelClearDelay"));
}
} // namespace
