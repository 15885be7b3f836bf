/*
 * Checks the continue offer from its showing to one of its ends: the four-second countdown, a
 * decline, or a rewarded video. Most tests call Offer or OfferWithAVideo, mark the trace, let
 * frames or presses pass, and then compare the screen, the player's update handler and the
 * visibility records made since the mark. VideoEnds reports a video result straight to the ads
 * facade, while the late-tap tests go through the button and the desktop video card. The last test
 * builds the screen alone, without a game session.
 */
#include "ui/ContinueScreen.h"

#include "core/Game_Manager.h"
#include "core/PlayerParent_Handler.h"
#include "core/Player_Handler.h"
#include "level/Platform_Manager.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/DesktopAds.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "services/Custom_Ostra.h"
#include "support/RowName.h"
#include "support/ScreensSession.h"
#include "support/UiTestScene.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {
using Result = Custom_Ostra::RewardedVideoAdResult;
using Purpose = Custom_Ostra::RewardedVideoAdPurpose;

// A video shown for that purpose ends so, as the ads service reports it to the facade.
void VideoEnds(Result result, Purpose purpose) {
    Custom_Ostra& facade = *Custom_Ostra::instance();
    // The purpose goes in first because RewardedVideoComplete is given only the result, and the
    // outcome depends on both.
    facade.rewardVideoPurpose = purpose;
    facade.RewardedVideoComplete(result);
}

ContinueScreen& Screen() {
    return *ContinueScreen::instance;
}

bool Up() {
    return Screen().gameObject().activeInHierarchy();
}

// As the game flow offers a continue: steering stops, then the screen comes up.
void Offer() {
    PlayerParent_Handler::instance->StopPlayerMovement();
    Screen().EnableScreen(true);
}

class ContinueScreenTest : public ::testing::Test {
protected:
    ScreensSession game_;
};

TEST_F(ContinueScreenTest, IsRegisteredAndHiddenAtStartUp) {
    ASSERT_NE(ContinueScreen::instance, nullptr);
    EXPECT_FALSE(Up());
}

TEST_F(ContinueScreenTest, ShowsHowFarTheRunGot) {
    // A plain 41/83 would be 49 percent. The expected 48 agrees with the HUD's progress bar, which
    // runs from step 2 to step 82 of 83: 39/80 is 48.75 percent, cut to 48.
    Player_Handler::instance->currentStep = 41;
    Platform_Manager::instance->totalStepCount = 83;

    Offer();

    EXPECT_TRUE(Up());
    EXPECT_EQ(Screen().LevelCompletedLabel->text(), "48% Completed");
}

class ContinueScreenCountdown : public ContinueScreenTest,
                                public ::testing::WithParamInterface<float> {};

TEST_P(ContinueScreenCountdown, LeftAloneForFourSecondsEndsInExactlyOneGameOver) {
    const float dt = GetParam();
    // Rounding matters because the float frame lengths are inexact: 4.0 / 0.1f comes out just
    // below 40, and a plain cast would give 39 frames.
    const int framesInFourSeconds = static_cast<int>(std::lround(4.0 / dt));
    // A score other than zero makes the reset by the game over visible at the end.
    Player_Handler::instance->score = 30;
    Offer();
    game_.Mark();

    // The closing frame itself is left open to allow for rounding in the summed time. At 0.25
    // seconds a frame the screen must be up after 15 frames and down after 17.
    game_.Frames(framesInFourSeconds - 1, dt);
    const bool upBeforeTheEnd = Up();
    game_.Frames(2, dt);
    const bool upAfterTheEnd = Up();
    // Running on past the end gives a second game over time to appear in the trace.
    game_.Seconds(3.0, dt);

    EXPECT_TRUE(upBeforeTheEnd);
    EXPECT_FALSE(upAfterTheEnd);
    EXPECT_EQ(game_.ShownSince("LevelFailScreen"), std::vector<bool>{true});
    // The mark came after the offer, so the screen's showing is not in the list and only its
    // hiding is.
    EXPECT_EQ(game_.ShownSince("ContinueScreen"), std::vector<bool>{false});
    EXPECT_EQ(Player_Handler::instance->score, 0) << "the game over reset the run";
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, ContinueScreenCountdown,
                         ::testing::Values(1.0f / 60, 1.0f / 30, 0.1f, 0.25f), [](const auto& row) {
                             const auto& p = row.param;
                             return RowName(1.0f / p, "fps");
                         });

TEST_F(ContinueScreenTest, TheBarDrainsAQuarterPerSecond) {
    Offer();

    // Four frames of 0.25 make one second, a quarter of the countdown, which takes the bar from 1
    // to 0.75.
    game_.Frames(4, 0.25f);

    EXPECT_FLOAT_EQ(Screen().barValue, 0.75f);
    EXPECT_FLOAT_EQ(Screen().barSprite->fillAmount(), 0.75f);
}

TEST_F(ContinueScreenTest, ASecondShowingRestartsTheBarAtFull) {
    Offer();
    game_.Frames(8, 0.25f);
    const float halfway = Screen().barValue;

    Offer();
    const float restarted = Screen().barValue;
    // The first showing used two of its four seconds. Fifteen more frames are 3.75 seconds, so the
    // screen is still up only if the second offer began a full countdown.
    game_.Frames(15, 0.25f);

    EXPECT_FLOAT_EQ(halfway, 0.5f);
    EXPECT_FLOAT_EQ(restarted, 1.0f);
    EXPECT_TRUE(Up()) << "the second countdown has a quarter second left";
}

struct VideoEnd {
    Result result;
    Purpose purpose;
    bool continues;
};

void PrintTo(const VideoEnd& r, std::ostream* out) {
    *out << RowName(r.result == Result::Success ? "success" : "fail", "for",
                    r.purpose == Purpose::CountinueGame ? "continue"
                    : r.purpose == Purpose::Character   ? "character"
                                                        : "gift");
}

class ContinueScreenVideo : public ContinueScreenTest,
                            public ::testing::WithParamInterface<VideoEnd> {};

TEST_P(ContinueScreenVideo, OnlyARewardedContinueVideoResumesTheRun) {
    Offer();
    game_.Mark();

    VideoEnds(GetParam().result, GetParam().purpose);
    game_.Frames(1);

    // A failed video, or one watched for another purpose, must leave the offer standing: the
    // screen stays up and the player is not put into the waiting state.
    EXPECT_EQ(Up(), !GetParam().continues);
    EXPECT_EQ(PlayerParent_Handler::instance->thisUpdate ==
                  &PlayerParent_Handler::StartInput_Continue,
              GetParam().continues);
    EXPECT_EQ(game_.ShownSince("LevelFailScreen"), std::vector<bool>{});
}

INSTANTIATE_TEST_SUITE_P(Ends, ContinueScreenVideo,
                         ::testing::Values(VideoEnd{Result::Success, Purpose::CountinueGame, true},
                                           VideoEnd{Result::Fail, Purpose::CountinueGame, false},
                                           VideoEnd{Result::Success, Purpose::Character, false},
                                           VideoEnd{Result::Success, Purpose::Gift, false}),
                         ::testing::PrintToStringParamName());

TEST_F(ContinueScreenTest, DecliningEndsTheRunAndALateVideoChangesNothing) {
    Offer();
    game_.Mark();

    game_.Seconds(0.35);
    game_.Press("ContinueCancelBtn");
    VideoEnds(Result::Success, Purpose::CountinueGame);
    // Five seconds outlast the whole countdown, so one that survived the decline would add a
    // second LevelFailScreen record.
    game_.Seconds(5.0);

    EXPECT_FALSE(Up());
    EXPECT_EQ(game_.ShownSince("LevelFailScreen"), std::vector<bool>{true});
    EXPECT_EQ(PlayerParent_Handler::instance->thisUpdate, nullptr);
}

TEST_F(ContinueScreenTest, AskingForAVideoKeepsTheCountdownRunning) {
    Offer();
    game_.Frames(4, 0.25f);
    game_.Mark();

    game_.Press("ContinueAdBtn");
    const bool upAfterThePress = Up();
    // The 4 frames before the press and these 12 make up the four seconds. A countdown paused or
    // restarted by the press would leave the screen up here.
    game_.Frames(12, 0.25f);

    EXPECT_TRUE(upAfterThePress);
    EXPECT_FALSE(Up());
    EXPECT_EQ(game_.ShownSince("LevelFailScreen"), std::vector<bool>{true});
}

// As a run that is lost with a video to be had.
void OfferWithAVideo(ScreensSession& game) {
    // The wait is bounded so that a video that never gets ready ends in a failure and not in an
    // endless loop.
    for (int frame = 0; frame < 600 && !Custom_Ostra::instance()->isRewardedVideoAvailable();
         ++frame) {
        game.Frames(1);
    }
    if (!Custom_Ostra::instance()->isRewardedVideoAvailable()) {
        ADD_FAILURE() << "no video was ever ready";
    }
    Player_Handler::instance->score = 30;
    Game_Manager::instance->ContinuePopUp();
}

bool Sent(const std::vector<nlohmann::json>& analytics, const std::string& name) {
    return std::any_of(analytics.begin(), analytics.end(), [&name](const nlohmann::json& event) {
        // The empty default lets records without a name count as no match, where a plain lookup by
        // key would throw.
        return event.value("name", "") == name;
    });
}

// The lift of a finger on the video button lands this many frames before the countdown's last.
class ContinueScreenLateTap : public ContinueScreenTest, public ::testing::WithParamInterface<int> {
protected:
    // The frames the countdown lasts when nothing is tapped, counted in a run of its own.
    static void SetUpTestSuite() {
        // This session is local, so it is gone before the first test of the suite builds its own.
        ScreensSession alone;
        OfferWithAVideo(alone);
        countdownFrames_ = 0;
        while (Up()) {
            alone.Frames(1);
            // The frame in which the screen goes down is counted too, so the total is the number
            // of that closing frame.
            ++countdownFrames_;
        }
    }

    static inline int countdownFrames_ = 0;
};

TEST_P(ContinueScreenLateTap, ATapOnTheVideoWinsTheContinueEvenInTheCountdownsLastFrames) {
    OfferWithAVideo(game_);
    game_.Mark();
    const glm::vec2 at = game_.PixelOf("ContinueAdBtn");
    TouchInput& finger = game_.engine().input();

    // With N counted frames and a parameter p, N - p - 2 frames run here, the finger goes down in
    // the next and lifts in frame N - p. For p = 0 the lift falls in the very frame that would
    // close the screen.
    game_.Frames(countdownFrames_ - GetParam() - 2);
    finger.Down(0, at);
    game_.Frames(1);
    finger.Up(0);
    game_.Frames(1);
    // The engine being suspended is the sign that the video card is open. The reward must not be
    // there yet, and the card is then given its full length plus a second.
    const bool cardUp = game_.engine().suspended();
    const bool grantedUnderTheCard =
        PlayerParent_Handler::instance->thisUpdate == &PlayerParent_Handler::StartInput_Continue;
    game_.Seconds(DesktopAds::kVideoSeconds + 1.0);

    EXPECT_TRUE(cardUp) << "the tap opened no video";
    EXPECT_FALSE(grantedUnderTheCard);
    EXPECT_FALSE(Up());
    EXPECT_TRUE(PlayerParent_Handler::instance->thisUpdate ==
                &PlayerParent_Handler::StartInput_Continue)
        << "the reward did not continue the run";
    EXPECT_EQ(game_.ShownSince("LevelFailScreen"), std::vector<bool>{});
    // A game over slipping in during the last frames would show as a LevelFailScreen record, a
    // best score write or a cancel event, so the test looks for each of them.
    EXPECT_EQ(game_.WritesSince("BestScore"), std::vector<nlohmann::json>{});
    const std::vector<nlohmann::json> analytics = game_.Since("analytics");
    EXPECT_TRUE(Sent(analytics, "Continue_ShowAdButton"));
    EXPECT_FALSE(Sent(analytics, "Continue_Cancel"));
}

INSTANTIATE_TEST_SUITE_P(FramesBeforeTheEnd, ContinueScreenLateTap, ::testing::Values(0, 1, 2, 3),
                         [](const auto& row) {
                             return RowName(row.param, "frames before the end");
                         });

class ContinueScreenAlone : public UiTestScene {};

// As before the first frame, when no game flow has registered yet.
TEST_F(ContinueScreenAlone, DeclineOrVideoWithNoGameFlowOnlyHidesTheScreen) {
    GameObject& root = scene.CreateObject("ContinueScreen");
    ContinueScreen& screen = root.AddComponent<ContinueScreen>();

    screen.cancelButton();
    EXPECT_FALSE(root.activeSelf());
    // The screen is shown again so that the video path has to hide it by itself.
    root.SetActive(true);
    screen.ShowAdSuccessful(Result::Success, Purpose::CountinueGame);
    EXPECT_FALSE(root.activeSelf());
}

} // namespace
