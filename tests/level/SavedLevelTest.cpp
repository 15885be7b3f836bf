#include "level/SavedLevel.h"

#include "core/Game_Manager.h"
#include "core/Player_Handler.h"
#include "platform/ui/UILabel.h"
#include "support/ScreensSession.h"
#include "ui/GameHUD.h"
#include "ui/LevelClearScreen.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {
struct StoredLevel {
    std::string name;
    int stored;
};

class SavedLevelBelowOne : public ::testing::TestWithParam<StoredLevel> {};

// Track, score factor and labels all see level 1.
TEST_P(SavedLevelBelowOne, IsPlayedScoredAndShownAsLevel1) {
    ScreensSession game({{"CurrentLevelNumber", GetParam().stored}});
    Player_Handler& ball = *Player_Handler::instance;
    const int before = ball.score;

    ball.IncreaseScore(false, 0.0f);
    LevelClearScreen::instance->EnableScreen(true);

    EXPECT_EQ(SavedLevel::Current(), 1);
    EXPECT_EQ(Game_Manager::instance->currentLevelNumber, 1);
    EXPECT_EQ(ball.score - before, 1);
    EXPECT_EQ(GameHUD::instance->leftLevelNoLabel->text(), "1");
    EXPECT_EQ(GameHUD::instance->rightLevelNoLabel->text(), "2");
    EXPECT_EQ(LevelClearScreen::instance->LevelClearLabel->text(), "Level 1 Passed");
}

INSTANTIATE_TEST_SUITE_P(Stored, SavedLevelBelowOne,
                         ::testing::Values(StoredLevel{"Negative", -3}, StoredLevel{"Zero", 0},
                                           StoredLevel{"Lowest", std::numeric_limits<int>::min()}),
                         [](const auto& row) { return row.param.name; });

TEST(SavedLevelTest, ALevelOf1OrMoreIsReadAsStored) {
    ScreensSession game({{"CurrentLevelNumber", 7}});

    EXPECT_EQ(SavedLevel::Current(), 7);
    EXPECT_EQ(GameHUD::instance->leftLevelNoLabel->text(), "7");
}
} // namespace
