#include "ui/FirstRunHints.h"

#include "core/Player_Handler.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/ScreensSession.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
// A boost takes the steering from the player: a hint up goes while it lasts, and nothing is
// stored for it.
TEST(FirstRunHintsTest, AHintUpGoesForTheLengthOfABoost) {
    ScreensSession game;
    game.Press("PlayBtn");
    game.Seconds(0.3);
    game.Mark();
    ASSERT_TRUE(game.engine().scene().Find("SteerHint") != nullptr);

    Player_Handler::instance->isBoost = true;
    game.Frames(1);
    const bool upInTheBoost = game.engine().scene().Find("SteerHint") != nullptr;
    Player_Handler::instance->isBoost = false;
    game.Frames(1);

    EXPECT_FALSE(upInTheBoost);
    EXPECT_EQ(game.ShownSince("SteerHint"), (std::vector<bool>{false, true}));
    EXPECT_TRUE(game.WritesSince("HintSteerDone").empty());
}

// The store holds the goals: a write of either key, whoever makes it, counts at the next frame.
TEST(FirstRunHintsTest, AGoalWrittenAsMetOrNotTakesItsHintAwayOrBringsItBack) {
    ScreensSession game;
    game.Press("PlayBtn");
    game.Seconds(0.3);
    game.Mark();

    PlayerPrefs::SetInt("HintSteerDone", 1);
    game.Frames(1);
    PlayerPrefs::SetInt("HintSteerDone", 0);
    game.Frames(1);

    EXPECT_EQ(game.ShownSince("SteerHint"), (std::vector<bool>{false, true}));
}
} // namespace
