/*
 * Puts touches, drags and keys into the engine's input and checks where the steering node goes and
 * which input routine is current. The steering keeps that routine in thisUpdate: StartInput waits
 * for the start, GetInput steers, StartInput_Continue waits after a continue, and null means
 * steering is off. Tests move between these states by the same calls the game makes, run a frame
 * for the input to be read, and compare the node's x. Horizontal movement goes through nextPos,
 * which has to agree with the node's position or the next drag would begin from the wrong place.
 */
#include "core/PlayerParent_Handler.h"

#include "core/Player_Handler.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "support/RowName.h"
#include "support/TracedSession.h"

#include <gtest/gtest.h>

namespace {
SessionOptions Screen(int width, int height) {
    SessionOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

// The game laid out on level 1, ball at rest, steering waiting for the start control.
class PlayerParent_HandlerTest : public ::testing::Test {
protected:
    // The third frame is the first by which the level has started; any fewer and the ball and the
    // steering would not be in their ready state.
    PlayerParent_HandlerTest() { game_.RunFrames(3); }

    PlayerParent_Handler& steering() { return *PlayerParent_Handler::instance; }
    Player_Handler& ball() { return *Player_Handler::instance; }
    float SteerX() { return steering().transform().localPosition().x; }
    TouchInput& fingers() { return game_.engine().input(); }
    void Frames(int n) { game_.RunFrames(n); }

    // Drags the first finger by whole pixels per frame, one frame per move.
    void Drag(float pixels) {
        fingers().MoveBy(0, {pixels, 0.0f});
        Frames(1);
    }

    TracedSession game_;
};

// The factor turns pixels into world units and is the larger of 11 / width and 0.008. At 1375
// pixels the two are equal; at 2160 the quotient would be about 0.005, so the floor holds.
struct ScreenWidth {
    int pixels;
    float moveFactor;
};

void PrintTo(const ScreenWidth& r, std::ostream* out) {
    *out << RowName(r.pixels, "wide");
}

class PlayerParent_HandlerScreens : public ::testing::TestWithParam<ScreenWidth> {};

TEST_P(PlayerParent_HandlerScreens, DragScaleFollowsTheScreenWidthDownTo0008) {
    // The screen size is given to the session when it is built, so each row needs a session of its
    // own.
    TracedSession game(Screen(GetParam().pixels, 2 * GetParam().pixels));
    game.RunFrames(1);

    EXPECT_FLOAT_EQ(PlayerParent_Handler::instance->moveFactor, GetParam().moveFactor);
}

INSTANTIATE_TEST_SUITE_P(Widths, PlayerParent_HandlerScreens,
                         ::testing::Values(ScreenWidth{1080, 11.0f / 1080.0f},
                                           ScreenWidth{720, 11.0f / 720.0f},
                                           ScreenWidth{1375, 0.008f}, ScreenWidth{1376, 0.008f},
                                           ScreenWidth{2160, 0.008f}),
                         ::testing::PrintToStringParamName());

TEST_F(PlayerParent_HandlerTest, ReadyStateWaitsAndIgnoresDrags) {
    EXPECT_EQ(steering().thisUpdate, &PlayerParent_Handler::StartInput);
    fingers().Down(0, {540.0f, 900.0f});
    Frames(1);
    // In play this drag would move the node about two units, so a position of exactly 0 shows that
    // it was ignored.
    Drag(200.0f);

    EXPECT_EQ(SteerX(), 0.0f);
    EXPECT_FALSE(game_.engine().tweens().IsTweening(ball().gameObject()));
}

// One frame is 16.7 ms and two are 33.3, so a 20 ms delay is still pending after the first and
// over after the second.
TEST_F(PlayerParent_HandlerTest, PlayButtonStartsTheRun20msLater) {
    steering().PlayButton();
    Frames(1);
    EXPECT_EQ(steering().thisUpdate, &PlayerParent_Handler::StartInput);
    EXPECT_TRUE(steering().IsInvoking("StartPlay"));

    Frames(1);

    EXPECT_EQ(steering().thisUpdate, &PlayerParent_Handler::GetInput);
    EXPECT_TRUE(game_.engine().tweens().IsTweening(ball().gameObject()));
}

// One drag of a sequence in world units. startX counts in the first drag only, where it places the
// node; later drags go on from wherever the last one ended.
struct Drags {
    float startX;
    float units;
    float expectedX;
};

void PrintTo(const Drags& r, std::ostream* out) {
    *out << RowName("from", r.startX, "by", r.units);
}

class PlayerParent_HandlerClamp : public PlayerParent_HandlerTest,
                                  public ::testing::WithParamInterface<std::vector<Drags>> {};

// From 2, a drag of 3 stops at 2.5, and 1 back gives 1.5. If the surplus were kept, nextPos would
// stand at 5 and the same way back would leave the node at the edge.
TEST_P(PlayerParent_HandlerClamp, DragBeyondAnEdgeIsDroppedNotBanked) {
    steering().StartPlay();
    steering().nextPos.x = GetParam().front().startX;
    for (const Drags& drag : GetParam()) {
        // MouseHold takes pixels, so the units are divided by the factor it will multiply them by.
        steering().MouseHold(drag.units / steering().moveFactor);
        EXPECT_NEAR(SteerX(), drag.expectedX, 1e-5f) << "after dragging " << drag.units;
        EXPECT_EQ(steering().nextPos.x, SteerX());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, PlayerParent_HandlerClamp,
    ::testing::Values(std::vector<Drags>{{2.0f, 3.0f, 2.5f}, {2.0f, -1.0f, 1.5f}},
                      std::vector<Drags>{{-2.0f, -9.0f, -2.5f}, {-2.0f, 1.0f, -1.5f}},
                      std::vector<Drags>{{0.0f, 2.5f, 2.5f}, {0.0f, 0.0f, 2.5f}}),
    [](const auto& row) {
        // A row is a whole sequence, so it is named after its first drag alone; the names have to
        // stay distinct within the suite.
        const auto& p = row.param;
        return RowName("from", p.front().startX, "by", p.front().units);
    });

TEST_F(PlayerParent_HandlerTest, OnlyTheFirstFingerSteers) {
    steering().StartPlay();
    fingers().Down(0, {540.0f, 900.0f});
    fingers().Down(1, {200.0f, 900.0f});
    Frames(1);
    // The second finger moves 300 pixels, about three units, and must have no effect, while 98
    // pixels of the first give 98 * 11 / 1080, just under one unit.
    fingers().MoveBy(1, {300.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(SteerX(), 0.0f);

    Drag(98.0f);

    EXPECT_NEAR(SteerX(), 98.0f * 11.0f / 1080.0f, 1e-5f);
}

TEST_F(PlayerParent_HandlerTest, SteeringOffWhenStoppedAndBackWhenUnlocked) {
    steering().StartPlay();
    fingers().Down(0, {540.0f, 900.0f});
    Frames(1);
    steering().StopPlayerMovement();
    // Drags made while steering is off are lost, not saved up: after the unlock the node stands at
    // one drag's distance, about 1.02, and not at two.
    Drag(100.0f);
    EXPECT_EQ(SteerX(), 0.0f);

    steering().UnLockPlayerMovement();
    Drag(100.0f);

    EXPECT_NEAR(SteerX(), 100.0f * steering().moveFactor, 1e-5f);
}

TEST_F(PlayerParent_HandlerTest, StartPlayerMovementCentresTheNodeAfterARunAtTheEdge) {
    steering().StartPlay();
    // A thousand pixels are about ten units, so the clamp leaves the node at the edge, which is
    // the state the restart has to undo.
    steering().MouseHold(1000.0f);
    ASSERT_EQ(SteerX(), 2.5f);

    steering().StartPlayerMovement();

    EXPECT_EQ(SteerX(), 0.0f);
    // Centring the node alone would not be enough: with nextPos still at 2.5 the first drag of the
    // new run would jump back to the edge.
    EXPECT_EQ(steering().nextPos, glm::vec3(0.0f));
    EXPECT_EQ(steering().thisUpdate, &PlayerParent_Handler::StartInput);
    EXPECT_EQ(ball().currentStep, 2);
}

TEST_F(PlayerParent_HandlerTest, AfterAContinueOnlyAFreshTouchResumes) {
    // The ball is put below its resting height, as after a fall. It has to come back 0.05 above
    // yPos, at 2.5, with its distance along the track unchanged.
    ball().yPos = 2.45f;
    ball().transform().SetLocalPosition({0.0f, -3.0f, 18.0f});
    fingers().Down(0, {540.0f, 900.0f});
    Frames(1);
    steering().StartPlayerMovement_Continue();
    Frames(3);
    EXPECT_EQ(steering().thisUpdate, &PlayerParent_Handler::StartInput_Continue);
    EXPECT_EQ(ball().transform().localPosition(), glm::vec3(0.0f, 2.5f, 18.0f));

    // The finger held since before the continue must not resume the run. It is lifted for a whole
    // frame, so that the next touch is seen as a new one.
    fingers().Up(0);
    Frames(1);
    fingers().Down(0, {540.0f, 900.0f});
    Frames(1);

    EXPECT_EQ(steering().thisUpdate, &PlayerParent_Handler::GetInput);
    EXPECT_TRUE(game_.engine().tweens().IsTweening(ball().gameObject()));
    EXPECT_GT(ball().transform().localPosition().z, 18.0f);
    EXPECT_GT(ball().transform().localPosition().y, 2.45f);
}
// Left and Right steer at a fixed speed: one lane, a tile's width, in 0.12 s, whatever the
// frame length, through the drag's own step, so its clamp holds.
TEST_F(PlayerParent_HandlerTest, HeldKeysSteerOneLaneInAbout012Seconds) {
    steering().StartPlay();
    KeyInput& keys = game_.engine().keys();
    keys.Down(Key::Right);
    Frames(6);
    keys.Up(Key::Right);
    Frames(1);
    const float afterRight = SteerX();
    keys.Down(Key::Left);
    // Half a second is more than four lanes, far past the left edge from where the node stands, so
    // the keys are shown to meet the same clamp as a drag.
    Frames(30);
    const float atTheEdge = SteerX();
    keys.Up(Key::Left);
    keys.Down(Key::Right);
    keys.Down(Key::Left);
    Frames(5);

    // Held for six frames of a sixtieth: a tenth of a second, five sixths of a lane.
    EXPECT_NEAR(afterRight, (6.0f / 60.0f) / 0.12f, 1e-4f);
    EXPECT_EQ(atTheEdge, -PlayerParent_Handler::kLaneEdge);
    EXPECT_EQ(SteerX(), -PlayerParent_Handler::kLaneEdge) << "both keys at once steer neither way";
}

// A hand on the screen steers alone: while any finger or the mouse is down the keys are still.
TEST_F(PlayerParent_HandlerTest, KeysSteerOnlyWhileNoFingerIsDownAndOnlyWhileSteeringIsOn) {
    KeyInput& keys = game_.engine().keys();
    keys.Down(Key::Right);
    Frames(3);
    EXPECT_EQ(SteerX(), 0.0f) << "before the run";
    steering().StartPlay();
    // The second finger does not steer, yet it still silences the keys. Right stays down through
    // the whole test, so each stretch differs only in what else is going on.
    fingers().Down(1, {200.0f, 900.0f});
    Frames(3);
    EXPECT_EQ(SteerX(), 0.0f) << "with a finger down";
    fingers().Up(1);
    Frames(2);
    const float released = SteerX();
    steering().StopPlayerMovement();
    // Three more frames with Right still down: the unchanged position shows that stopping the
    // steering also stops the keys.
    Frames(3);

    EXPECT_GT(released, 0.0f);
    EXPECT_EQ(SteerX(), released);
}

TEST_F(PlayerParent_HandlerTest, AfterAContinueEnterResumesAsAFreshTouchDoes) {
    ball().yPos = 2.45f;
    ball().transform().SetLocalPosition({0.0f, -3.0f, 18.0f});
    steering().StartPlayerMovement_Continue();
    // A steering key is held for three frames first, to show that it does not count as the fresh
    // touch; Enter then resumes within one frame.
    game_.engine().keys().Down(Key::Right);
    Frames(3);
    EXPECT_EQ(steering().thisUpdate, &PlayerParent_Handler::StartInput_Continue);

    game_.engine().keys().Down(Key::Enter);
    Frames(1);

    EXPECT_EQ(steering().thisUpdate, &PlayerParent_Handler::GetInput);
    EXPECT_TRUE(game_.engine().tweens().IsTweening(ball().gameObject()));
}

struct LatestHit {
    const char* control;
    bool starts;
};

void PrintTo(const LatestHit& r, std::ostream* out) {
    *out << RowName(*r.control ? r.control : "no_control");
}

class PlayerParent_HandlerLatestHit : public PlayerParent_HandlerTest,
                                      public ::testing::WithParamInterface<LatestHit> {
protected:
    // A widget together with a button makes an object that the UI root can tap and record as the
    // latest control hit.
    GameObject& Control(const std::string& name) {
        GameObject& object = game_.engine().scene().CreateObject(name);
        object.AddComponent<Widget>();
        object.AddComponent<UIButton>();
        return object;
    }
};

TEST_P(PlayerParent_HandlerLatestHit, StartsOnlyWhenTheTouchHitNoOtherControl) {
    // The session may or may not have brought a UI root, and a second one must not be added.
    if (UIRoot::instance == nullptr) {
        game_.engine().scene().CreateObject("UIRoot").AddComponent<UIRoot>();
    }
    GameObject& play = Control("PlayBtn");
    GameObject& sound = Control("SoundBtn");
    Frames(1);
    // The name is turned into a string so that the text is compared and not the pointer. A tap
    // goes ahead of PlayButton, which looks at the latest hit.
    if (std::string(GetParam().control) == "PlayBtn") {
        ASSERT_TRUE(UIRoot::instance->Tap(play));
    } else if (std::string(GetParam().control) == "SoundBtn") {
        ASSERT_TRUE(UIRoot::instance->Tap(sound));
    }

    steering().PlayButton();
    // Two frames cover the 20 ms between the button and the start, so a run that has not begun by
    // now has been refused.
    Frames(2);

    EXPECT_EQ(steering().thisUpdate == &PlayerParent_Handler::GetInput, GetParam().starts);
    EXPECT_EQ(game_.engine().tweens().IsTweening(ball().gameObject()), GetParam().starts);
}

INSTANTIATE_TEST_SUITE_P(Hits, PlayerParent_HandlerLatestHit,
                         ::testing::Values(LatestHit{"", true}, LatestHit{"PlayBtn", true},
                                           LatestHit{"SoundBtn", false}),
                         ::testing::PrintToStringParamName());
} // namespace
