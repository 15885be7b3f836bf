/*
 * Starts a game session from a stored CurrentLevelNumber and checks which level it is played,
 * scored and shown as. Stored values below 1 count as level 1, and 7 stays 7. Each test builds its
 * ScreensSession first and then reaches the game's objects through their static instance pointers.
 * The landing tests also place the ball over a tile by hand and compare the floating text in the
 * session's records with the change in score.
 */
#include "level/SavedLevel.h"

#include "core/Game_Manager.h"
#include "core/PlayerParent_Handler.h"
#include "core/Player_Handler.h"
#include "fx/ColorThemeManager.h"
#include "level/Platform_Element.h"
#include "level/Platform_Manager.h"
#include "level/TileKind.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UILabel.h"
#include "support/ScreensSession.h"
#include "ui/GameHUD.h"
#include "ui/LevelClearScreen.h"

#include <gtest/gtest.h>
#include <limits>
#include <ostream>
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
    // Only the difference is checked, so the score the session starts with doesn't matter.
    const int before = ball.score;

    ball.IncreaseScore(false, 0.0f);
    LevelClearScreen::instance->EnableScreen(true);

    EXPECT_EQ(SavedLevel::Current(), 1);
    EXPECT_EQ(Game_Manager::instance->currentLevelNumber, 1);
    // One step is worth 1 point here; a factor taken from the stored 0 or -3 would give another
    // number.
    EXPECT_EQ(ball.score - before, 1);
    EXPECT_EQ(GameHUD::instance->leftLevelNoLabel->text(), "1");
    EXPECT_EQ(GameHUD::instance->rightLevelNoLabel->text(), "2");
    EXPECT_EQ(LevelClearScreen::instance->LevelClearLabel->text(), "Level 1 Passed");
    const ColorThemeManager& themes = *ColorThemeManager::instance;
    EXPECT_EQ(themes.currentTheme.themeName, themes.themes.at(0).themeName);
}

// The lowest int is the case where subtracting 1 or negating would overflow. The names become test
// name suffixes, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Stored, SavedLevelBelowOne,
                         ::testing::Values(StoredLevel{"Negative", -3}, StoredLevel{"Zero", 0},
                                           StoredLevel{"Lowest", std::numeric_limits<int>::min()}),
                         [](const auto& row) { return row.param.name; });

struct LowLanding {
    std::string name;
    int stored;
    bool perfect;
};

// GoogleTest finds this by argument lookup and prints the row's name when a test fails.
void PrintTo(const LowLanding& r, std::ostream* out) {
    *out << r.name;
}

class SavedLevelFloatingText : public ::testing::TestWithParam<LowLanding> {};

// The ball comes down on the centre of a safe tile of platform 3, with or without its dot.
void LandOnASafeTile(bool dotted) {
    Player_Handler& ball = *Player_Handler::instance;
    const Platform_Element& platform =
        *Platform_Manager::instance->PlatformList.at(3)->GetComponent<Platform_Element>();
    const GameObject* tile = nullptr;
    // A tile with a child node counts as dotted. The loop doesn't stop at a match, so the last
    // matching tile is the one used.
    for (const GameObject* candidate : platform.childs) {
        if (TileKind::Of(*candidate) == Tile::Base && (candidate->childCount() > 0) == dotted) {
            tile = candidate;
        }
    }
    ASSERT_NE(tile, nullptr);
    const glm::vec3 at = platform.transform().localPosition();
    // The tile's sideways position goes to the parent, while the ball itself gets only height and
    // depth and keeps a local x of 0.
    PlayerParent_Handler::instance->transform().SetLocalPosition(
        {tile->transform().position().x, 0.0f, 0.0f});
    ball.yPos = at.y + 0.45f;
    ball.currentStep = 4;
    ball.transform().SetLocalPosition({0.0f, ball.yPos, at.z});
    // Called directly, so the landing is handled here without running frames.
    ball.RaycastBelow();
}

// The number above the ball is what the landing added to the score.
TEST_P(SavedLevelFloatingText, ShowsThePointsTheLandingScored) {
    ScreensSession game({{"CurrentLevelNumber", GetParam().stored}});
    Player_Handler& ball = *Player_Handler::instance;
    // Scoring once beforehand makes the total differ from the gain, so a text that showed the
    // total would fail.
    ball.IncreaseScore(false, 0.0f);
    const long long before = ball.score;
    // Since() below then starts from here and leaves out labels recorded earlier.
    game.Mark();

    LandOnASafeTile(GetParam().perfect);

    std::string shown;
    for (const nlohmann::json& record : game.Since("label")) {
        const std::string name = record["name"];
        // rfind with position 0 tests for a prefix. Other labels leave the text alone, so the last
        // floating text wins.
        shown = name.rfind("scoreTextList", 0) == 0 ? record["text"].get<std::string>() : shown;
    }
    const std::size_t plus = shown.rfind('+');
    ASSERT_NE(plus, std::string::npos) << "no floating text";
    EXPECT_EQ(shown.substr(plus + 1), std::to_string(ball.score - before)) << shown;
}

INSTANTIATE_TEST_SUITE_P(Stored, SavedLevelFloatingText,
                         ::testing::Values(LowLanding{"ZeroPlain", 0, false},
                                           LowLanding{"ZeroPerfect", 0, true},
                                           LowLanding{"MinusFivePlain", -5, false},
                                           LowLanding{"MinusFivePerfect", -5, true}),
                         [](const auto& row) { return row.param.name; });

TEST(SavedLevelTest, ALevelOf1OrMoreIsReadAsStored) {
    ScreensSession game({{"CurrentLevelNumber", 7}});

    EXPECT_EQ(SavedLevel::Current(), 7);
    EXPECT_EQ(GameHUD::instance->leftLevelNoLabel->text(), "7");
}
} // namespace
