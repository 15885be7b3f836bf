/*
 * Checks the snapshot of game state taken from a scene: the ball and steering values, and the name
 * of the screen that is up. The fixture runs a real session for a few frames so that the game's
 * singletons exist, and the tests then overwrite state directly and take the record without
 * stepping again. Screen tests first hide the listed screens, then show chosen ones, so what
 * start-up left visible cannot affect the answer.
 */
#include "script/StateRecord.h"

#include "core/Game_Manager.h"
#include "core/PlayerParent_Handler.h"
#include "core/Player_Handler.h"
#include "support/RowName.h"
#include "support/TracedSession.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// HideEveryScreen works from this list alone; a screen missing here would stay up and could be the
// one named in the record.
const std::vector<std::string> kScreens = {"ContinueScreen",
                                           "LevelClearScreen",
                                           "LevelFailScreen",
                                           "MainMenu_Handler",
                                           "CharacterSelection",
                                           "DailyGift",
                                           "GDPR",
                                           "RateBox"};

class StateRecordTest : public ::testing::Test {
protected:
    StateRecordTest() { game_.RunFrames(3); }

    Scene& scene() { return game_.engine().scene(); }

    void HideEveryScreen() {
        scene().ForEachObject([](GameObject& object) {
            for (const std::string& name : kScreens) {
                if (object.name() == name) {
                    object.SetActive(false);
                }
            }
        });
    }

    // Returns the first object of that name, or creates a bare one when the scene has none, so a
    // row can name a screen this scene did not build.
    GameObject& Screen(const std::string& name) {
        GameObject* found = nullptr;
        scene().ForEachObject([&](GameObject& object) {
            if (found == nullptr && object.name() == name) {
                found = &object;
            }
        });
        return found != nullptr ? *found : scene().CreateObject(name);
    }

    TracedSession game_;
};

TEST_F(StateRecordTest, HoldsTheBallAndSteeringStateAsTheyStand) {
    Player_Handler& ball = *Player_Handler::instance;
    ball.score = 12;
    ball.currentStep = 7;
    ball.perfectCounter = 3;
    ball.isBoost = true;
    ball.boostCounter = 4;
    ball.ballSpeed = 21.5f;
    ball.yPos = 2.95f;
    Game_Manager::instance->currentLevelNumber = 5;
    PlayerParent_Handler::instance->transform().SetLocalPosition({1.5f, 0.0f, 0.0f});
    ball.transform().SetLocalPosition({0.0f, 3.0f, 20.0f});

    Trace::Fields record = StateRecord(scene());
    // Which screen is up depends on start-up and has its own tests.
    record.erase("screen");

    // Comparing the dumped text also fixes the field order and number spelling: 2.95f must appear
    // as 2.95, without the float's rounding tail. The ball's own local x is 0, yet 1.5 is
    // expected, so its position must include the steering parent's offset.
    EXPECT_EQ(record.dump(), R"({"level":5,"score":12,"currentStep":7,"perfectCounter":3,)"
                             R"("isBoost":true,"boostCounter":4,"ballSpeed":21.5,"yPos":2.95,)"
                             R"("ball":[1.5,3.0,20.0],"steerX":1.5})");
}

TEST_F(StateRecordTest, ScreenIsNoneWhenNoScreenIsUp) {
    HideEveryScreen();

    EXPECT_EQ(StateRecord(scene())["screen"], "none");
}

struct ScreensUp {
    std::vector<std::string> shown;
    std::string named;
};

// GoogleTest finds this overload by argument type, and PrintToStringParamName turns its output
// into the test name. Two rows with the same shown list would therefore clash.
void PrintTo(const ScreensUp& r, std::ostream* out) {
    *out << RowName(r.shown);
}

class StateRecordScreen : public StateRecordTest,
                          public ::testing::WithParamInterface<ScreensUp> {};

TEST_P(StateRecordScreen, NamesTheScreenUpWithADialogOverAScreen) {
    HideEveryScreen();
    for (const std::string& name : GetParam().shown) {
        Screen(name).SetActive(true);
    }

    EXPECT_EQ(StateRecord(scene())["screen"], GetParam().named);
}

// In the two-screen rows the main menu or clear screen is up as well, and the dialog or screen
// opened over it must win: MainMenu_Handler with GDPR gives GDPR.
INSTANTIATE_TEST_SUITE_P(
    Screens, StateRecordScreen,
    ::testing::Values(ScreensUp{{"LevelFailScreen"}, "LevelFailScreen"},
                      ScreensUp{{"ContinueScreen"}, "ContinueScreen"},
                      ScreensUp{{"MainMenu_Handler", "GDPR"}, "GDPR"},
                      ScreensUp{{"LevelClearScreen", "RateBox"}, "RateBox"},
                      ScreensUp{{"MainMenu_Handler", "DailyGift"}, "DailyGift"},
                      ScreensUp{{"MainMenu_Handler", "CharacterSelection"}, "CharacterSelection"},
                      ScreensUp{{"MainMenu_Handler"}, "MainMenu_Handler"}),
    ::testing::PrintToStringParamName());
} // namespace
