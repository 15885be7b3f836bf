/*
 * Raises the ball's movement, colour and reset events and checks what the shown character's model
 * does in answer: half turns, a stretch and a squash, the tile's colour, a return to rest. The
 * fixture lays out a level, a test sets the four flags on the effect, and only then moves the
 * ball, so the flags are in place when the event arrives. The ball's own tweens are stopped after
 * each movement, which leaves the model's tweens as the only ones under test. Frames then run
 * until the model should have arrived, and its transform is compared exactly.
 */
#include "core/Character_Effect.h"

#include "core/Player_Handler.h"
#include "level/Platform_Manager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenRotation.h"
#include "support/RowName.h"
#include "support/TracedSession.h"

#include <gtest/gtest.h>

namespace {
// The saved character (number 0) shown on a laid-out level; its flags are set per test.
class Character_EffectTest : public ::testing::Test {
protected:
    // At sixty frames a second the level starts on the third frame, so five frames leave the
    // characters and the platform list filled before the helpers index them.
    Character_EffectTest() { game_.RunFrames(5); }

    GameObject& Model() { return *Player_Handler::instance->characters.at(0); }
    Character_Effect& Effect() { return *Model().GetComponent<Character_Effect>(); }
    TweenRotation& Spin() { return *Model().GetComponent<TweenRotation>(); }
    // Writes all four flags, so nothing the character came with can carry over into a case.
    void SetFlags(bool scale, bool x, bool y, bool z) {
        Effect().isScale = scale;
        Effect().Xrotate = x;
        Effect().Yrotate = y;
        Effect().Zrotate = z;
    }
    // The added half rounds to the nearest frame: 0.4 s gives 24 frames even if the float product
    // falls just under 24.
    void RunFor(float seconds) { game_.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The ball's own movements raise its events; the ball is held where it is, so that only
    // the model moves.
    Player_Handler& Ball() { return *Player_Handler::instance; }
    void Hold() { game_.engine().tweens().StopAll(Ball().gameObject()); }
    // The movement comes first, since it raises the event, and the stop second. Without the stop
    // the hop would reach its top and raise a downward movement of its own, starting a second turn
    // in the middle of the first.
    void BallMovesUp() {
        Ball().MoveUp();
        Hold();
    }
    void BallMovesDown() {
        Ball().MoveDown();
        Hold();
    }
    // The ball takes the colour of the track's first tile, then resets.
    void BallTakesColour(Color colour) {
        GameObject& firstTile = *Platform_Manager::instance->PlatformList.at(0)->GetChild(0);
        // Coloured before AssignCharacter runs; the other way round the ball and the model would
        // be handed the tile's old colour.
        firstTile.GetComponent<MeshRenderer>()->sharedMaterial()->SetColor(colour);
        Ball().AssignCharacter();
    }

    TracedSession game_;
};

// One row: the flags, the angles after the upward half turn, and both ends of the downward one.
// The second turn ends at 360 and not 0, so that the model goes on round instead of turning back.
struct Axes {
    const char* name;
    bool x, y, z;
    glm::vec3 up;
    glm::vec3 downFrom;
    glm::vec3 downTo;
};

// The printed name becomes part of the test's name, so it has to be made of letters, digits and
// underscores.
void PrintTo(const Axes& r, std::ostream* out) {
    *out << r.name;
}

class Character_EffectSpin : public Character_EffectTest,
                             public ::testing::WithParamInterface<Axes> {};

// With several flags set the turn is not a mix: Z wins over Y and Y over X, so XAndY turns to (0,
// 180, 0) and All to (0, 0, 180).
TEST_P(Character_EffectSpin, EachMovementIsAHalfTurnAboutTheLastAxisSet) {
    const Axes& c = GetParam();
    SetFlags(false, c.x, c.y, c.z);

    BallMovesUp();
    EXPECT_TRUE(Spin().enabled());
    EXPECT_EQ(Spin().from, glm::vec3(0.0f));
    EXPECT_EQ(Spin().to, c.up);
    // Has to outlast the turn, which at a rotSpeed of 3 and a ball speed of 9 takes a third of a
    // second, or 20 frames; this runs 24.
    RunFor(0.4f);
    EXPECT_EQ(Model().transform().localEulerAngles(), c.up);
    EXPECT_FALSE(Spin().enabled());

    BallMovesDown();
    EXPECT_EQ(Spin().from, c.downFrom);
    EXPECT_EQ(Spin().to, c.downTo);
    RunFor(0.4f);
    EXPECT_EQ(Model().transform().localEulerAngles(), c.downTo);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, Character_EffectSpin,
    ::testing::Values(Axes{"X", true, false, false, {180, 0, 0}, {180, 0, 0}, {360, 0, 0}},
                      Axes{"Y", false, true, false, {0, 180, 0}, {0, 180, 0}, {0, 360, 0}},
                      Axes{"Z", false, false, true, {0, 0, 180}, {0, 0, 180}, {0, 0, 360}},
                      Axes{"XAndZ", true, false, true, {0, 0, 180}, {0, 0, 180}, {0, 0, 360}},
                      Axes{"XAndY", true, true, false, {0, 180, 0}, {0, 180, 0}, {0, 360, 0}},
                      Axes{"All", true, true, true, {0, 0, 180}, {0, 0, 180}, {0, 0, 360}}),
    ::testing::PrintToStringParamName());

// The expected duration is rotSpeed divided by ballSpeed: 3 / 21 is a seventh of a second. A speed
// of 21 is the one a boost starts with.
struct Speed {
    float rotSpeed;
    float ballSpeed;
    float duration;
};

void PrintTo(const Speed& r, std::ostream* out) {
    *out << RowName("turn", r.rotSpeed, "ball", r.ballSpeed);
}

class Character_EffectSpeed : public Character_EffectTest,
                              public ::testing::WithParamInterface<Speed> {};

TEST_P(Character_EffectSpeed, AHalfTurnLastsRotSpeedOverTheBallsSpeed) {
    SetFlags(false, false, true, false);
    // Both speeds are set ahead of the movement, because the duration is worked out when its event
    // arrives.
    Effect().rotSpeed = GetParam().rotSpeed;
    Ball().ballSpeed = GetParam().ballSpeed;

    BallMovesUp();

    EXPECT_FLOAT_EQ(Spin().duration, GetParam().duration);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Character_EffectSpeed,
                         ::testing::Values(Speed{3.0f, 9.0f, 1.0f / 3.0f},
                                           Speed{3.0f, 21.0f, 1.0f / 7.0f},
                                           Speed{4.5f, 9.0f, 0.5f}),
                         ::testing::PrintToStringParamName());

TEST_F(Character_EffectTest, StretchesUpAndSquashesDownByATenth) {
    SetFlags(true, false, false, false);
    EXPECT_EQ(Effect().SquizScale, glm::vec3(0.9f, 1.1f, 1.0f));
    EXPECT_EQ(Effect().transformScale, glm::vec3(1.1f, 0.9f, 1.0f));

    BallMovesUp();
    // Six frames stop the stretch between its ends, which shows that the scale glides from 1.0 to
    // 0.9 and does not jump.
    RunFor(0.1f);
    glm::vec3 partWay = Model().transform().localScale();
    RunFor(0.3f);
    glm::vec3 stretched = Model().transform().localScale();
    // The squash starts from the stretched model yet ends at exactly (1.1, 0.9, 1): the targets
    // are absolute. Multiplied onto the stretch they would give 0.99 both ways.
    BallMovesDown();
    RunFor(0.6f);

    EXPECT_LT(partWay.x, 1.0f);
    EXPECT_GT(partWay.x, 0.9f);
    EXPECT_EQ(stretched, Effect().SquizScale);
    EXPECT_EQ(Model().transform().localScale(), Effect().transformScale);
}

TEST_F(Character_EffectTest, AModelWithNoEffectsOnlyTakesTheColourAndResets) {
    SetFlags(false, false, false, false);
    // A scale and an angle that no effect produces: still there after both movements, they show
    // that neither was touched, and gone after the colour, they show that the reset reached the
    // model.
    Model().transform().SetLocalScale({1.3f, 0.7f, 1.0f});
    Model().transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    Color tank{0.9f, 0.2f, 0.1f, 1.0f};

    BallMovesUp();
    BallMovesDown();
    RunFor(0.4f);
    EXPECT_EQ(Model().transform().localScale(), glm::vec3(1.3f, 0.7f, 1.0f));
    EXPECT_FALSE(Spin().enabled());
    BallTakesColour(tank);

    EXPECT_EQ(Model().GetComponent<MeshRenderer>()->material().color(), tank);
    EXPECT_EQ(Model().transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(Model().transform().localEulerAngles(), glm::vec3(0.0f));
}

TEST_F(Character_EffectTest, AResetStopsASpinAndASquashUnderWay) {
    SetFlags(true, true, false, false);
    BallMovesDown();
    RunFor(0.1f);

    Ball().InitializePlayer_Continue();
    // The frames after the reset matter: a tween that had survived it would carry the model away
    // from rest again, which a check made at once would miss.
    RunFor(0.4f);

    EXPECT_EQ(Model().transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(Model().transform().localEulerAngles(), glm::vec3(0.0f));
}

TEST_F(Character_EffectTest, LevelStartColoursTheModelLikeTheFirstTileThenResetsIt) {
    GameObject& firstTile = *Platform_Manager::instance->PlatformList.at(0)->GetChild(0);

    EXPECT_EQ(Model().GetComponent<MeshRenderer>()->material().color(),
              firstTile.GetComponent<MeshRenderer>()->sharedMaterial()->color());
    EXPECT_EQ(Model().transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(Model().transform().localEulerAngles(), glm::vec3(0.0f));
}

TEST_F(Character_EffectTest, OnlyTheShownCharacterListens) {
    GameObject& hidden = *Player_Handler::instance->characters.at(1);
    // The hidden model is given an effect to perform, so that an unchanged scale can only mean it
    // did not hear the ball.
    hidden.GetComponent<Character_Effect>()->isScale = true;
    ASSERT_FALSE(hidden.activeSelf());

    BallMovesUp();
    BallTakesColour(Color::Black());
    RunFor(0.4f);

    EXPECT_EQ(hidden.transform().localScale(), glm::vec3(1.0f));
    EXPECT_NE(hidden.GetComponent<MeshRenderer>()->sharedMaterial()->color(), Color::Black());
}
} // namespace
