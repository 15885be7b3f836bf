/*
 * Checks the screen shown after a cleared level: when it appears, what its label says, and what
 * its next-level button saves and leaves alone. The session tests begin with chosen saved values,
 * raise the screen, press the button by name, then read the writes recorded since Mark together
 * with the live singletons. The last test puts the component alone in a scene and calls the
 * button's handler itself.
 */
#include "ui/LevelClearScreen.h"

#include "core/Game_Manager.h"
#include "core/PlayerParent_Handler.h"
#include "core/Player_Handler.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/UILabel.h"
#include "support/ScreensSession.h"
#include "support/UiTestScene.h"
#include "ui/GameHUD.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {
using nlohmann::json;

bool ClearUp() {
    return LevelClearScreen::instance->gameObject().activeInHierarchy();
}

TEST(LevelClearScreenTest, ComesUpOneSecondAfterTheLevelIsCleared) {
    ScreensSession game({{"CurrentLevelNumber", 3}});

    // This goes through the game flow, so the delay applies; the later tests call EnableScreen
    // directly and skip it.
    Game_Manager::instance->LevelClear();
    game.Seconds(0.95);
    // Sampled now because the clock moves on before the expectations run: at 0.95 s the screen is
    // still hidden, at 1.05 s it is up.
    const bool early = ClearUp();
    game.Seconds(0.1);

    EXPECT_FALSE(early);
    EXPECT_TRUE(ClearUp());
    EXPECT_EQ(LevelClearScreen::instance->LevelClearLabel->text(), "Level 3 Passed");
}

TEST(LevelClearScreenTest, ClearingLevelSevenStoresEightAndTheNextClearSaysEight) {
    ScreensSession game({{"CurrentLevelNumber", 7}});
    LevelClearScreen::instance->EnableScreen(true);
    game.Mark();

    game.Press("NextLevelBtn");
    game.Frames(3);
    const bool upAfterPress = ClearUp();
    // The hidden state is read before this call, which shows the screen again. The label must now
    // name the stored 8, not the 7 it opened with.
    LevelClearScreen::instance->EnableScreen(true);

    EXPECT_EQ(game.WritesSince("CurrentLevelNumber"),
              (std::vector<json>{{{"key", "CurrentLevelNumber"}, {"int", 8}}}));
    EXPECT_FALSE(upAfterPress);
    EXPECT_EQ(Game_Manager::instance->currentLevelNumber, 8);
    EXPECT_EQ(GameHUD::instance->leftLevelNoLabel->text(), "8");
    EXPECT_EQ(GameHUD::instance->rightLevelNoLabel->text(), "9");
    EXPECT_EQ(LevelClearScreen::instance->LevelClearLabel->text(), "Level 8 Passed");
}

TEST(LevelClearScreenTest, TheLargestLevelNumberIsPlayedAgainRatherThanWrappedAround) {
    // One more than this would overflow a signed int, so the press must write the same number
    // back.
    const int last = std::numeric_limits<int>::max();
    ScreensSession game({{"CurrentLevelNumber", last}});
    LevelClearScreen::instance->EnableScreen(true);
    game.Mark();

    game.Press("NextLevelBtn");

    EXPECT_EQ(game.WritesSince("CurrentLevelNumber"),
              (std::vector<json>{{{"key", "CurrentLevelNumber"}, {"int", last}}}));
    EXPECT_EQ(LevelClearScreen::instance->LevelClearLabel->text(),
              "Level " + std::to_string(last) + " Passed");
}

TEST(LevelClearScreenTest, TheNextLevelKeepsTheScoreAndWaitsForPlay) {
    ScreensSession game;
    Player_Handler::instance->score = 120;
    LevelClearScreen::instance->EnableScreen(true);

    game.Press("NextLevelBtn");
    game.Frames(3);

    EXPECT_EQ(Player_Handler::instance->score, 120);
    EXPECT_EQ(GameHUD::instance->ScoreLabel->text(), "120");
    EXPECT_EQ(PlayerParent_Handler::instance->thisUpdate, &PlayerParent_Handler::StartInput);
}

class LevelClearScreenAlone : public UiTestScene {};

// As before the first frame, when neither the game flow nor the themes have registered.
TEST_F(LevelClearScreenAlone, NextLevelWithNoGameFlowRaisesTheLevelAndHidesTheScreen) {
    GameObject& root = scene.CreateObject("LevelClearScreen");
    LevelClearScreen& screen = root.AddComponent<LevelClearScreen>();

    screen.StartNewLevel();

    EXPECT_FALSE(root.activeSelf());
    // Nothing was saved beforehand, so the level counts as 1 and the call stores 2.
    EXPECT_EQ(engine.prefs().FindInt("CurrentLevelNumber"), 2);
}

} // namespace
