/*
 * Checks the screen shown after a game over: the percentage it reports and the state its restart
 * button returns to. The session tests drive the game flow, then read what was shown or written
 * since Mark. The last test calls the button's handler on a lone component, where the hidden
 * screen is the one result checked.
 */
#include "ui/LevelFailScreen.h"

#include "core/Game_Manager.h"
#include "core/PlayerParent_Handler.h"
#include "core/Player_Handler.h"
#include "level/Platform_Manager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UILabel.h"
#include "support/ScreensSession.h"
#include "support/UiTestScene.h"
#include "ui/GameHUD.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
bool FailUp() {
    return LevelFailScreen::instance->gameObject().activeInHierarchy();
}

TEST(LevelFailScreenTest, AGameOverShowsHowFarTheRunGotBeforeItIsReset) {
    ScreensSession game;
    Player_Handler::instance->currentStep = 42;
    Platform_Manager::instance->totalStepCount = 83;
    game.Mark();

    Game_Manager::instance->GameOver();

    // (42 - 2) out of (83 - 3) is 40 / 80, hence 50%. The step count is back at 0 by now, so the
    // text must be made before the reset.
    EXPECT_EQ(LevelFailScreen::instance->LevelCompletedLabel->text(), "50% Completed");
    EXPECT_EQ(game.ShownSince("LevelFailScreen"), std::vector<bool>{true});
    EXPECT_EQ(Player_Handler::instance->currentStep, 0);
}

TEST(LevelFailScreenTest, RetryStartsTheSameLevelAgainFromTheMenu) {
    ScreensSession game({{"CurrentLevelNumber", 5}});
    game.Press("PlayBtn");
    game.Seconds(0.5);
    Game_Manager::instance->GameOver();
    // Marking here leaves out everything up to the game over, so the single true entries below
    // come from the retry alone.
    game.Mark();

    game.Press("RestartBtn");
    game.Frames(3);

    EXPECT_FALSE(FailUp());
    EXPECT_EQ(game.WritesSince("CurrentLevelNumber").size(), 0u);
    EXPECT_EQ(Game_Manager::instance->currentLevelNumber, 5);
    EXPECT_EQ(GameHUD::instance->leftLevelNoLabel->text(), "5");
    EXPECT_EQ(game.ShownSince("MainMenu_Handler"), std::vector<bool>{true});
    EXPECT_EQ(game.ShownSince("PlayBtn"), std::vector<bool>{true});
    EXPECT_EQ(PlayerParent_Handler::instance->thisUpdate, &PlayerParent_Handler::StartInput);
}

class LevelFailScreenAlone : public UiTestScene {};

// As before the first frame, when no game flow has registered yet.
TEST_F(LevelFailScreenAlone, RetryWithNoGameFlowOnlyHidesTheScreen) {
    GameObject& root = scene.CreateObject("LevelFailScreen");
    LevelFailScreen& screen = root.AddComponent<LevelFailScreen>();

    screen.RestartButton();

    EXPECT_FALSE(root.activeSelf());
}

} // namespace
