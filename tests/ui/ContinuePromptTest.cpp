/*
 * Checks when the TapToContinue object is visible around an offered continue. The fixture starts a
 * run, stops the steering and raises the continue screen, then marks the trace so that the tests
 * see only later changes. One test grants the continue through the ads facade and resumes with a
 * touch; the other declines it.
 */
#include "ui/ContinuePrompt.h"

#include "core/PlayerParent_Handler.h"
#include "platform/engine/Engine.h"
#include "services/Custom_Ostra.h"
#include "support/ScreensSession.h"
#include "ui/ContinueScreen.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
using Result = Custom_Ostra::RewardedVideoAdResult;
using Purpose = Custom_Ostra::RewardedVideoAdPurpose;

// A run lost and offered a continue, as the game flow offers it.
class ContinuePromptTest : public ::testing::Test {
protected:
    ContinuePromptTest() {
        game.Press("PlayBtn");
        game.Seconds(0.5);
        PlayerParent_Handler::instance->StopPlayerMovement();
        ContinueScreen::instance->EnableScreen(true);
        game.Seconds(0.5);
        game.Mark();
    }

    bool Waiting() const {
        // The state is read from the handler pointer thisUpdate, so a run that has resumed shows
        // as a different handler here.
        return PlayerParent_Handler::instance->thisUpdate ==
               &PlayerParent_Handler::StartInput_Continue;
    }

    ScreensSession game;
};

TEST_F(ContinuePromptTest, ShowsFromTheGrantedContinueUntilTheTouchThatResumes) {
    Custom_Ostra& facade = *Custom_Ostra::instance();
    facade.rewardVideoPurpose = Purpose::CountinueGame;
    facade.RewardedVideoComplete(Result::Success);
    game.Frames(1);
    EXPECT_EQ(game.ShownSince("TapToContinue"), std::vector<bool>{true});
    game.Seconds(3.0);
    // The list still holds a single true after three idle seconds: neither a hide nor a second
    // showing was recorded.
    EXPECT_EQ(game.ShownSince("TapToContinue"), std::vector<bool>{true}) << "it went by itself";
    ASSERT_TRUE(Waiting());

    game.engine().input().Down(0, {540, 900});
    game.Frames(1);

    EXPECT_FALSE(Waiting()) << "the touch did not resume the run";
    EXPECT_EQ(game.ShownSince("TapToContinue"), (std::vector<bool>{true, false}));
}

TEST_F(ContinuePromptTest, ADeclinedContinueNeverShowsIt) {
    game.Press("ContinueCancelBtn");
    game.Seconds(2.0);
    EXPECT_EQ(game.ShownSince("TapToContinue"), std::vector<bool>{});
}
} // namespace
