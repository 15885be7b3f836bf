/*
 * Checks the ball's landings from the ray down to the score, the combo, the boost, the next
 * movement and the order of the trace. The fixture lays out a level with the ball at rest; helpers
 * move platforms, change tags or switch tiles off, and DescendOnto then puts the ball into the
 * state that a descent leaves and resolves the landing within the call. A landing ends in a hop, a
 * high jump, a dip, a fall or a level clear, and the tests run frames only where that later
 * movement matters. The level is 3 unless a test builds its own session, so each scoring factor
 * counts three points.
 */
#include "core/Player_Handler.h"

#include "core/Camera_Handler.h"
#include "core/Game_Manager.h"
#include "core/PlayerParent_Handler.h"
#include "level/Platform_Element.h"
#include "level/Platform_Manager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PrefsStore.h"
#include "support/RowName.h"
#include "support/TracedSession.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {
using nlohmann::json;

// Level `level` laid out, the ball at rest on platform 1, steering waiting for the start.
class Player_HandlerTest : public ::testing::Test {
protected:
    // The level is saved before the frames run, because level start reads it. Being 3, it sets
    // itself apart from factors of 1 and 2 when points are multiplied by it.
    explicit Player_HandlerTest(int level = 3) {
        game_.engine().prefs().SetInt("CurrentLevelNumber", level);
        game_.RunFrames(3);
    }

    Player_Handler& ball() { return *Player_Handler::instance; }
    PlayerParent_Handler& steering() { return *PlayerParent_Handler::instance; }
    GameObject& Platform(int step) { return *Platform_Manager::instance->PlatformList.at(step); }
    Platform_Element& Element(int step) { return *Platform(step).GetComponent<Platform_Element>(); }
    GameObject& Tile(int step, int index) {
        return *Element(step).childs.at(static_cast<std::size_t>(index));
    }
    GameObject& PerfectTile(int step) { return Tile(step, Element(step).perfectPos); }
    glm::vec3 BallAt() { return ball().transform().localPosition(); }
    void Frames(int n) { game_.RunFrames(n); }
    void RunFor(float seconds) { game_.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Slides the platform so that its perfect tile lies at x = 0, where offsets are exact.
    void CentrePerfectTile(int step) {
        glm::vec3 at = Platform(step).transform().localPosition();
        at.x = -static_cast<float>(Element(step).perfectPos - 2);
        Platform(step).transform().SetLocalPosition(at);
    }

    // The perfect tile alone on its platform at x = 0, its collider widened so that the ray
    // meets it at offsets up to half the width.
    void IsolatePerfectTile(int step, float width) {
        CentrePerfectTile(step);
        // Neighbouring tiles are switched off, since at an offset of more than half a tile the ray
        // would otherwise meet the next one. The perfect tile itself is switched on, whatever
        // state it was in.
        for (GameObject* tile : Element(step).childs) {
            tile->SetActive(tile == &PerfectTile(step));
        }
        PerfectTile(step).GetComponent<BoxCollider>()->size.x = width;
    }

    GameObject& PlaceDiamond(int step) {
        GameObject& diamond = game_.engine().scene().Instantiate(
            *Platform_Manager::instance->diamondObj, &Platform(step));
        // Tile and diamond share the platform as parent, so the tile's local position can serve as
        // the base. At 0.33 above it the diamond is within reach of the ball's body on its way
        // down.
        diamond.transform().SetLocalPosition(PerfectTile(step).transform().localPosition() +
                                             glm::vec3(0.0f, 0.33f, 0.0f));
        return diamond;
    }

    // The ball as a descent leaves it over the platform at step, steering at x; then the
    // landing is resolved.
    void DescendOnto(int step, float x) {
        glm::vec3 platform = Platform(step).transform().localPosition();
        // The resting height is 0.45 above the platform, and a landing resolves with currentStep
        // already one past the platform landed on. Tests that check the step afterwards count on
        // both.
        ball().yPos = platform.y + 0.45f;
        ball().currentStep = step + 1;
        // nextPos and the node are set together so that the steering does not pull the ball back
        // in the next frame. The ball's own x stays 0: the sideways offset belongs to the steering
        // node.
        steering().nextPos.x = x;
        steering().transform().SetLocalPosition(steering().nextPos);
        ball().transform().SetLocalPosition({0.0f, ball().yPos, platform.z});
        ball().RaycastBelow();
    }

    // A step whose platform has a safe tile without the dot, and that tile's index.
    std::pair<int, int> UndottedSafeTile() {
        for (int step = 2; step < 30; ++step) {
            for (int k = 0; k < static_cast<int>(Element(step).childs.size()); ++k) {
                GameObject& tile = Tile(step, k);
                if (tile.CompareTag("Base") && tile.childCount() == 0 && tile.activeSelf()) {
                    return {step, k};
                }
            }
        }
        // Marks the test as failed but lets it run on, since a fatal assertion cannot be used in a
        // function that returns a value. The pair returned below only keeps the callers going.
        ADD_FAILURE() << "no undotted safe tile";
        return {2, 0};
    }

    std::pair<int, int> TileTagged(const std::string& tag) {
        for (int step = 2; step < static_cast<int>(Platform_Manager::instance->PlatformList.size());
             ++step) {
            for (int k = 0; k < static_cast<int>(Element(step).childs.size()); ++k) {
                // Switched-off tiles are passed over: the ray would go through them, and the
                // landing would be a miss.
                if (Tile(step, k).CompareTag(tag) && Tile(step, k).activeSelf()) {
                    return {step, k};
                }
            }
        }
        ADD_FAILURE() << "no tile tagged " << tag;
        return {2, 0};
    }

    // The world position, so that the platform's own shift is included when the result is used as
    // the place to steer to.
    float TileX(int step, int index) { return Tile(step, index).transform().position().x; }

    TracedSession game_;
};

// The state expected after a landing, or the one to start from, where points is not read. Points
// are given before the level multiplies them.
struct ScoreState {
    int perfectCounter;
    bool isBoost;
    int boostCounter;
    float ballSpeed;
    int points;
};

// The landings, true for a perfect one, and the state after each: the two lists run side by side
// and must be equally long.
struct Scoring {
    const char* name;
    ScoreState before;
    std::vector<bool> landings;
    std::vector<ScoreState> after;
};

void PrintTo(const Scoring& r, std::ostream* out) {
    *out << r.name;
}

class Player_HandlerScoring : public Player_HandlerTest,
                              public ::testing::WithParamInterface<Scoring> {};

TEST_P(Player_HandlerScoring, ComboAndBoostFollowTheWorkedSequence) {
    const Scoring& c = GetParam();
    ball().perfectCounter = c.before.perfectCounter;
    ball().isBoost = c.before.isBoost;
    ball().boostCounter = c.before.boostCounter;
    ball().ballSpeed = c.before.ballSpeed;
    ball().score = 100;
    for (std::size_t i = 0; i < c.landings.size(); ++i) {
        // Taken anew for each landing, so that a wrong payment shows at its own step and not in
        // all the later ones.
        int scoreBefore = ball().score;

        ball().IncreaseScore(c.landings[i], 0.0f);

        const ScoreState& want = c.after[i];
        EXPECT_EQ(ball().perfectCounter, want.perfectCounter) << "landing " << i;
        EXPECT_EQ(ball().isBoost, want.isBoost) << "landing " << i;
        EXPECT_EQ(ball().boostCounter, want.boostCounter) << "landing " << i;
        EXPECT_EQ(ball().ballSpeed, want.ballSpeed) << "landing " << i;
        EXPECT_EQ(ball().score - scoreBefore, want.points * 3) << "landing " << i;
        EXPECT_FALSE(ball().isBoostFinish) << "landing " << i;
    }
}

const std::vector<bool> kElevenPerfects(11, true);

// A normal landing sets the combo to 1; a perfect one adds 1; both pay the new combo. Reaching 5
// starts a boost with a counter of 7 and a speed of 21. Each further perfect landing takes 1 off
// the counter and adds 1 to the speed, up to 1 and 27. The next one still pays its 12 and then
// clears the combo, the boost and the speed. After a normal landing inside a boost, the counter
// stands still until the combo is back at 5. A counter already at 0 ends the boost at the next
// perfect landing.
INSTANTIATE_TEST_SUITE_P(Sequences, Player_HandlerScoring,
                         ::testing::Values(Scoring{"AfterANormalLanding",
                                                   {0, false, 0, 9.0f, 0},
                                                   {false, true, true, true, true, true, true, true,
                                                    true, true, true, true},
                                                   {{1, false, 0, 9.0f, 1},
                                                    {2, false, 0, 9.0f, 2},
                                                    {3, false, 0, 9.0f, 3},
                                                    {4, false, 0, 9.0f, 4},
                                                    {5, true, 7, 21.0f, 5},
                                                    {6, true, 6, 22.0f, 6},
                                                    {7, true, 5, 23.0f, 7},
                                                    {8, true, 4, 24.0f, 8},
                                                    {9, true, 3, 25.0f, 9},
                                                    {10, true, 2, 26.0f, 10},
                                                    {11, true, 1, 27.0f, 11},
                                                    {0, false, 0, 9.0f, 12}}},
                                           Scoring{"FromALevelStart",
                                                   {0, false, 0, 9.0f, 0},
                                                   {true, true, true, true, true},
                                                   {{1, false, 0, 9.0f, 1},
                                                    {2, false, 0, 9.0f, 2},
                                                    {3, false, 0, 9.0f, 3},
                                                    {4, false, 0, 9.0f, 4},
                                                    {5, true, 7, 21.0f, 5}}},
                                           Scoring{"NormalLandingInABoost",
                                                   {8, true, 4, 24.0f, 0},
                                                   {false, true, true, true, true},
                                                   {{1, true, 4, 24.0f, 1},
                                                    {2, true, 4, 24.0f, 2},
                                                    {3, true, 4, 24.0f, 3},
                                                    {4, true, 4, 24.0f, 4},
                                                    {5, true, 3, 25.0f, 5}}},
                                           Scoring{
                                               "CounterLeftAtZeroByAColourChanger",
                                               {9, true, 0, 27.0f, 0},
                                               {true, false},
                                               {{0, false, 0, 9.0f, 10}, {1, false, 0, 9.0f, 1}}}),
                         ::testing::PrintToStringParamName());

TEST_F(Player_HandlerTest, BoostStartTurnsSteeringOffAndItsEndTurnsItBackOn) {
    steering().StartPlay();
    // One short of the 5 that start a boost, so a single perfect landing brings it on.
    ball().perfectCounter = 4;
    ball().IncreaseScore(true, 0.0f);
    EXPECT_EQ(steering().thisUpdate, nullptr);

    // A counter of 1 marks the last boosted landing; the next perfect one ends the boost and has
    // to give the player the steering back.
    ball().perfectCounter = 11;
    ball().boostCounter = 1;
    ball().IncreaseScore(true, 0.0f);

    EXPECT_EQ(steering().thisUpdate, &PlayerParent_Handler::GetInput);
}

// The distance from the tile's centre, whether a boost is on, and whether the landing should count
// as perfect.
struct Offset {
    float d;
    bool boost;
    bool perfect;
};

void PrintTo(const Offset& r, std::ostream* out) {
    *out << RowName(r.d, "off", r.boost ? "in_a_boost" : "");
}

class Player_HandlerPerfect : public Player_HandlerTest,
                              public ::testing::WithParamInterface<Offset> {};

TEST_P(Player_HandlerPerfect, DottedTileIsPerfectNearItsCentreOrInABoost) {
    const Offset c = GetParam();
    // A width of 1.3 reaches 0.65 to each side, so the ray still meets the tile at the largest
    // offset in the table, 0.6.
    IsolatePerfectTile(3, 1.3f);
    ball().isBoost = c.boost;
    // Values away from both limits: with a combo of 6 and a counter of 5 this landing neither
    // starts nor ends a boost, so only the offset and the boost flag decide.
    ball().boostCounter = 5;
    ball().perfectCounter = c.boost ? 6 : 2;

    DescendOnto(3, c.d);
    Frames(1);

    // A perfect landing takes 6 to 7 in a boost and 2 to 3 outside one; any other landing on the
    // tile sets the combo to 1 and leaves the dot in place.
    EXPECT_EQ(ball().perfectCounter, c.perfect ? (c.boost ? 7 : 3) : 1);
    EXPECT_EQ(PerfectTile(3).childCount(), c.perfect ? 0u : 1u) << "a dot pays out once";
    EXPECT_EQ(game_.Records("landing").at(0)["dotted"], true);
    EXPECT_TRUE(game_.engine().tweens().IsTweening(ball().gameObject())) << "next hop";
}

// Outside a boost the limit is 0.2 and is itself too far: 0.19 is perfect, 0.2 is not. In a boost
// even 0.55 and 0.6 are perfect.
INSTANTIATE_TEST_SUITE_P(Offsets, Player_HandlerPerfect,
                         ::testing::Values(Offset{0.19f, false, true}, Offset{-0.19f, false, true},
                                           Offset{0.2f, false, false}, Offset{0.0f, false, true},
                                           Offset{0.45f, false, false}, Offset{0.55f, true, true},
                                           Offset{0.6f, true, true}),
                         ::testing::PrintToStringParamName());

TEST_F(Player_HandlerTest, BoostLandingOnAnUndottedSafeTileIsNormalAndKeepsTheBoost) {
    auto [step, k] = UndottedSafeTile();
    steering().StartPlay();
    // Steering is started and then locked, the state in which a boost holds it. A landing that
    // wrongly ended the boost would show itself by unlocking it.
    steering().LockPlayerMovement();
    ball().isBoost = true;
    ball().boostCounter = 4;
    ball().perfectCounter = 8;
    ball().ballSpeed = 24.0f;

    DescendOnto(step, TileX(step, k));

    EXPECT_EQ(ball().perfectCounter, 1);
    EXPECT_TRUE(ball().isBoost);
    EXPECT_EQ(ball().boostCounter, 4);
    EXPECT_EQ(ball().ballSpeed, 24.0f);
    EXPECT_EQ(steering().thisUpdate, nullptr);
}

TEST_F(Player_HandlerTest, JumperPays5LAndLeavesTheComboAlone) {
    auto [step, k] = TileTagged("Base");
    // An ordinary tile is given the tag, so the test does not depend on the level having a pad
    // where it is needed.
    Tile(step, k).SetTag("Jumper");
    ball().perfectCounter = 9;
    ball().score = 40;

    DescendOnto(step, TileX(step, k));

    // A pad pays a fixed factor of 5 whatever the combo is: 15 points on level 3, although the
    // combo stands at 9.
    EXPECT_EQ(ball().score, 40 + 5 * 3);
    EXPECT_EQ(ball().perfectCounter, 9);
    EXPECT_EQ(steering().thisUpdate, nullptr);
}

TEST_F(Player_HandlerTest, HighJumpFromKEndsOverKPlus3) {
    const int k = 4;
    Tile(k, 2).SetTag("Jumper");
    // The jump comes down three platforms on; with the perfect tile moved under x = 0, the ball
    // surely meets a safe tile there.
    CentrePerfectTile(k + 3);
    std::vector<int> stepsSeenGoingDown;
    std::vector<float> zGoingUp;
    Subscription down = ball().OnPlayerMoveDown().Subscribe(
        [&] { stepsSeenGoingDown.push_back(ball().currentStep); });
    Subscription up = ball().OnPlayerMoveUp().Subscribe([&] { zGoingUp.push_back(BallAt().z); });

    DescendOnto(k, 0.0f);
    float restHeight = ball().yPos;
    // Long enough for the jump to end and the next hop to begin, but too short for that hop to
    // reach its top, which would add a second downward event.
    RunFor(0.75f);

    // One downward event for three platforms: the jump is a single arc and not three hops. The
    // size is asserted first because the elements are read next.
    ASSERT_EQ(stepsSeenGoingDown.size(), 1u);
    EXPECT_EQ(stepsSeenGoingDown[0], k + 1) << "handlers see the step before the increment";
    ASSERT_EQ(zGoingUp.size(), 2u);
    EXPECT_EQ(zGoingUp[0], Platform(k).transform().localPosition().z);
    EXPECT_EQ(zGoingUp[1], Platform(k + 3).transform().localPosition().z);
    // The landing on pad k leaves the step at k + 1 = 5, and the jump adds 3, making 8: again one
    // past the platform it lands on, which is 7.
    EXPECT_EQ(ball().currentStep, k + 4);
    // Each platform lies 0.5 higher than the one before, so three of them lift the resting height
    // by 1.5.
    EXPECT_FLOAT_EQ(ball().yPos, restHeight + 1.5f);
    const auto landings = game_.Records("landing");
    ASSERT_EQ(landings.size(), 2u);
    EXPECT_EQ(landings[0]["tag"], "Jumper");
    EXPECT_EQ(landings[1]["tag"], "Base");
    EXPECT_EQ(landings[1]["currentStep"], k + 4);
    // The pad had turned steering off for the flight; the landing gives it back.
    EXPECT_EQ(steering().thisUpdate, &PlayerParent_Handler::GetInput);
}

TEST_F(Player_HandlerTest, FirstHopRisesToItsTopAndComesDownOverPlatform2) {
    std::vector<std::pair<glm::vec3, int>> downs;
    std::vector<glm::vec3> ups;
    Subscription down = ball().OnPlayerMoveDown().Subscribe([&] {
        downs.push_back({BallAt(), ball().currentStep});
    });
    Subscription up = ball().OnPlayerMoveUp().Subscribe([&] { ups.push_back(BallAt()); });
    EXPECT_EQ(BallAt(), glm::vec3(0.0f, 0.5f, 10.0f));

    steering().StartPlay();
    // The hop begins inside StartPlay, with no frame run. It first sets the ball from its waiting
    // height of 0.5 to the resting height of 0.45, from which later hops start too.
    EXPECT_EQ(ups.at(0), glm::vec3(0.0f, 0.45f, 10.0f));
    // Covers one full hop and the start of the second, hence one downward and two upward events.
    RunFor(0.52f);

    ASSERT_EQ(downs.size(), 1u);
    EXPECT_NEAR(downs[0].first.y, 2.75f, 1e-5f);
    // Halfway between platform 1 at z = 10 and platform 2 at z = 12: the ball turns downward in
    // the middle of the gap.
    EXPECT_NEAR(downs[0].first.z, 11.0f, 1e-5f);
    // The downward event is raised before the step goes up, so listeners still see 2; by the
    // landing it is 3.
    EXPECT_EQ(downs[0].second, 2);
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(ups[1], glm::vec3(0.0f, 0.95f, 12.0f));
    EXPECT_EQ(ball().currentStep, 3);
    EXPECT_EQ(ball().yPos, 0.95f);
}

// The counters before and after a landing on a colour changer, and whether the ball then sinks
// instead of hopping on.
struct Changer {
    bool boost;
    int boostCounter;
    int perfectCounter;
    int boostCounterAfter;
    int perfectCounterAfter;
    bool dips;
};

void PrintTo(const Changer& r, std::ostream* out) {
    *out << RowName(r.boost ? "boost" : "no_boost", r.boostCounter, "perfect", r.perfectCounter);
}

class Player_HandlerColourChanger : public Player_HandlerTest,
                                    public ::testing::WithParamInterface<Changer> {};

TEST_P(Player_HandlerColourChanger, TakesTheColourAndDipsOrHopsOnInABoost) {
    const Changer c = GetParam();
    auto [step, k] = TileTagged("ColorChanger");
    ball().isBoost = c.boost;
    ball().boostCounter = c.boostCounter;
    ball().perfectCounter = c.perfectCounter;
    ball().score = 12;
    std::vector<Color> colours;
    Subscription watch =
        ball().OnColorChange().Subscribe([&](Color col) { colours.push_back(col); });
    // Read before the landing, so that the ball and the event are compared with the colour the
    // tile had when it was met.
    Color tank = Tile(step, k).GetComponent<MeshRenderer>()->sharedMaterial()->color();

    DescendOnto(step, TileX(step, k));
    float landedAt = BallAt().y;
    // Two frames are enough to tell the directions apart: a dip has gone below the landing height
    // by then, a hop has not.
    Frames(2);

    EXPECT_EQ(colours, std::vector<Color>{tank});
    EXPECT_EQ(ball().gameObject().GetComponent<MeshRenderer>()->material().color(), tank);
    EXPECT_EQ(ball().boostCounter, c.boostCounterAfter);
    EXPECT_EQ(ball().perfectCounter, c.perfectCounterAfter);
    EXPECT_EQ(ball().isBoost, c.boost);
    EXPECT_EQ(ball().score, 12);
    EXPECT_EQ(BallAt().y < landedAt, c.dips);
}

// In a boost the changer counts as a step without points: the combo goes from 9 to 10, the counter
// from 1 to 0. The boost stays on at 0, and it is left to a later perfect landing to end it.
// Without a boost both counters stay as they were.
INSTANTIATE_TEST_SUITE_P(States, Player_HandlerColourChanger,
                         ::testing::Values(Changer{true, 1, 9, 0, 10, false},
                                           Changer{true, 4, 6, 3, 7, false},
                                           Changer{false, 0, 3, 0, 3, true}),
                         ::testing::PrintToStringParamName());

// The drop is twice the ball's speed times a tenth of a second: 2 * 9 * 0.1 = 1.8, and 4.8 at a
// boosted 24.
struct Fall {
    float ballSpeed;
    float dropIn100ms;
};

void PrintTo(const Fall& r, std::ostream* out) {
    *out << RowName("speed", r.ballSpeed);
}

class Player_HandlerFall : public Player_HandlerTest, public ::testing::WithParamInterface<Fall> {};

TEST_P(Player_HandlerFall, FallsAtTwiceTheHopSpeed) {
    ball().ballSpeed = GetParam().ballSpeed;
    float from = BallAt().y;

    ball().LevelFail();
    RunFor(0.1f);

    EXPECT_NEAR(from - BallAt().y, GetParam().dropIn100ms, 1e-3f);
    EXPECT_TRUE(ball().IsInvoking("DelayedGameOver"));
}

INSTANTIATE_TEST_SUITE_P(Speeds, Player_HandlerFall,
                         ::testing::Values(Fall{9.0f, 1.8f}, Fall{21.0f, 4.2f}, Fall{24.0f, 4.8f}),
                         ::testing::PrintToStringParamName());

enum class Loss { Spike, Cracked, Gap };

// Times are in seconds from the landing, 0 meaning inside the landing call. ballStays tells
// whether the ball is still exactly where it landed when the offer comes.
struct LossTiming {
    Loss loss;
    float offerAfter;
    bool ballStays;
    // When the fall begins, or 0 for a loss on the landing itself.
    float beatAfter;
};

void PrintTo(const LossTiming& r, std::ostream* out) {
    *out << (r.loss == Loss::Spike ? "Spike" : r.loss == Loss::Cracked ? "Cracked" : "Gap");
}

class Player_HandlerLoss : public Player_HandlerTest,
                           public ::testing::WithParamInterface<LossTiming> {};

// With no video ready the offer is a game over at once, which resets the step to 0.
TEST_P(Player_HandlerLoss, SpikeOffersTheContinueAtOnceAFallOneSecondLater) {
    const LossTiming c = GetParam();
    // Only the spike has to exist in the level. The other two losses begin with an ordinary tile,
    // which is then retagged or switched off along with its neighbours.
    auto [step, k] = TileTagged(c.loss == Loss::Spike ? "Spike" : "Base");
    if (c.loss == Loss::Cracked) {
        Tile(step, k).SetTag("Cracked");
    }
    if (c.loss == Loss::Gap) {
        for (GameObject* tile : Element(step).childs) {
            tile->SetActive(false);
        }
    }
    ball().score = 9;

    DescendOnto(step, TileX(step, k));
    glm::vec3 landedAt = BallAt();
    if (c.offerAfter > 0.0f) {
        // The offer is pinned down to a tenth of a second: not yet 0.05 s before the expected
        // time, and there 0.05 s after it. A step still at step + 1 means that the run has not
        // been reset.
        RunFor(c.offerAfter - 0.05f);
        EXPECT_EQ(ball().currentStep, step + 1) << "too early";
        RunFor(0.1f);
    }

    EXPECT_EQ(ball().currentStep, 0);
    EXPECT_EQ(ball().score, 0);
    EXPECT_EQ(BallAt() == landedAt, c.ballStays);
    // A spike stays where it is. A cracked tile has been switched off by the landing, and in a gap
    // the test switched it off.
    EXPECT_EQ(Tile(step, k).activeSelf(), c.loss == Loss::Spike);
}

// The camera's fields hold where it rests, so any difference, however small, counts as a shake.
bool CameraShaken() {
    const Camera_Handler& camera = *Camera_Handler::instance;
    return camera.transform().position() != glm::vec3(camera.xPos, camera.yPos, camera.zPos);
}

// The burst in the ball's colour from where it is, and a short shake, once.
TEST_P(Player_HandlerLoss, ABurstFromTheBallAndAShortShakeMarkTheLossOrTheStartOfItsFall) {
    const LossTiming c = GetParam();
    auto [step, k] = TileTagged(c.loss == Loss::Spike ? "Spike" : "Base");
    if (c.loss == Loss::Cracked) {
        Tile(step, k).SetTag("Cracked");
    }
    if (c.loss == Loss::Gap) {
        for (GameObject* tile : Element(step).childs) {
            tile->SetActive(false);
        }
    }
    // Looks through the whole trace at each call, so a second burst at any time would raise the
    // count.
    const auto bursts = [this] {
        std::vector<json> found;
        for (const json& r : game_.Records("particle")) {
            if (r["name"] == "lossParticle") {
                found.push_back(r);
            }
        }
        return found;
    };

    DescendOnto(step, TileX(step, k));
    // Only a gap has a wait, as the ball first goes on down for 2 / 9 s. Ten frames run before
    // that moment and six more take the test past it.
    if (c.beatAfter > 0.0f) {
        RunFor(c.beatAfter - 0.05f);
        EXPECT_TRUE(bursts().empty()) << "before the fall";
        EXPECT_FALSE(CameraShaken()) << "before the fall";
        RunFor(0.1f);
    }
    // Sampled up to a few frames after the burst. At twice a speed of 9 the ball can have dropped
    // about 0.8 by then, which is why its height is compared within a whole unit, while the
    // distance along the track must match closely.
    const glm::vec3 ballAt = ball().transform().position();
    const std::vector<json> burst = bursts();
    // One frame for the camera to take up the shake, and then a quarter second in which it has to
    // return to its exact resting place.
    Frames(1);
    const bool shaken = CameraShaken();
    RunFor(0.25f);

    ASSERT_EQ(burst.size(), 1u);
    EXPECT_NEAR(burst[0]["pos"][1].get<float>(), ballAt.y, 1.0f) << "the fall's first moment";
    EXPECT_NEAR(burst[0]["pos"][2].get<float>(), ballAt.z, 1e-3f);
    const Color colour =
        ball().gameObject().GetComponent<MeshRenderer>()->sharedMaterial()->color();
    EXPECT_NEAR(burst[0]["rgba"][0].get<float>(), colour.r, 1e-3f);
    EXPECT_NEAR(burst[0]["rgba"][2].get<float>(), colour.b, 1e-3f);
    EXPECT_TRUE(shaken);
    EXPECT_FALSE(CameraShaken()) << "still shaking after a quarter second";
    EXPECT_EQ(bursts().size(), 1u);
}

// A cracked tile gives way on the landing, and the offer follows one second after the fall begins.
// In a gap the fall begins 2 / 9 s later, so its offer comes at 2 / 9 + 1.
INSTANTIATE_TEST_SUITE_P(Losses, Player_HandlerLoss,
                         ::testing::Values(LossTiming{Loss::Spike, 0.0f, true, 0.0f},
                                           LossTiming{Loss::Cracked, 1.0f, false, 0.0f},
                                           LossTiming{Loss::Gap, 2.0f / 9.0f + 1.0f, false,
                                                      2.0f / 9.0f}),
                         ::testing::PrintToStringParamName());

// A tag, a collider width and an offset which together let the ray hit something that starts no
// movement, and the log line to expect, where the row has one.
struct Stray {
    const char* tag;
    float colliderWidth;
    float d;
    const char* log;
};

void PrintTo(const Stray& r, std::ostream* out) {
    *out << RowName(r.tag, r.d, "off");
}

class Player_HandlerStray : public Player_HandlerTest,
                            public ::testing::WithParamInterface<Stray> {};

// Outcomes that would start no movement are misses, so the ball never freezes.
TEST_P(Player_HandlerStray, HitsThatStartNoMovementFallAsAMiss) {
    const Stray c = GetParam();
    // The widened collider is what makes the hit possible: 1.5 wide reaches 0.75 to the side,
    // enough for the offset of 0.65.
    IsolatePerfectTile(3, c.colliderWidth);
    PerfectTile(3).SetTag(c.tag);
    // Taken while the ball still rests on platform 1, which lies lower than platform 3. To end a
    // unit below this height it has to fall well past where it landed.
    float from = BallAt().y;

    DescendOnto(3, c.d);
    RunFor(0.2f);

    EXPECT_TRUE(ball().IsInvoking("DelayedGameOver"));
    EXPECT_LT(BallAt().y, from - 1.0f);
    std::vector<std::string> logs;
    for (const json& line : game_.Records("log")) {
        // Lines logged at time 0 belong to start-up and not to the landing.
        if (line["t"] > 0.0) {
            logs.push_back(line["text"]);
        }
    }
    if (*c.log != 0) {
        EXPECT_EQ(logs, std::vector<std::string>{c.log});
    }
}

// Two known tags hit too far from the centre, and two tags that no landing rule knows. All four
// end in the same fall with a game over pending.
INSTANTIATE_TEST_SUITE_P(Hits, Player_HandlerStray,
                         ::testing::Values(Stray{"Base", 1.5f, 0.65f, "Return Due to out range 14"},
                                           Stray{"Spike", 1.2f, 0.52f, ""},
                                           Stray{"Untagged", 1.0f, 0.0f, ""},
                                           Stray{"Splash", 1.0f, 0.1f, ""}),
                         ::testing::PrintToStringParamName());

// The order matters: PrintTo uses the value as an index into its list of names, so both have to be
// changed together.
enum class Met { Perfect, Plain, NearSpike, FarSpike, Pad, Tank, TankInABoost, Cracked, Gap, End };

// What a landing on it comes to, as the ball raises it.
struct Raised {
    // tile is empty when the ray met nothing. factor is what the level is multiplied by to give
    // the points.
    Met met;
    std::optional<Tile> tile;
    LandingOutcome outcome;
    bool scored;
    bool perfect;
    int factor;
};

void PrintTo(const Raised& r, std::ostream* out) {
    const char* names[] = {"Perfect", "Plain",   "NearSpike", "FarSpike", "Pad",
                           "Tank",    "Boosted", "Cracked",   "Gap",      "End"};
    *out << names[static_cast<int>(r.met)];
}

class Player_HandlerLanding : public Player_HandlerTest {
protected:
    // Sets the track up for the landing and comes down on it.
    void LandOn(Met met) {
        switch (met) {
        case Met::Perfect:
            // Centring puts the offset at exactly 0, well inside the limit for a perfect landing.
            CentrePerfectTile(3);
            return DescendOnto(3, 0.0f);
        case Met::Plain: {
            auto [step, k] = UndottedSafeTile();
            return DescendOnto(step, TileX(step, k));
        }
        case Met::NearSpike: {
            auto [step, k] = TileTagged("Spike");
            return DescendOnto(step, TileX(step, k));
        }
        // The ray does meet this spike, but 0.55 from its centre, which is too far to count as
        // touching it: the ball falls past instead of being lost on the spot.
        case Met::FarSpike:
            IsolatePerfectTile(3, 1.2f);
            PerfectTile(3).SetTag("Spike");
            return DescendOnto(3, 0.55f);
        case Met::Pad:
        case Met::Cracked: {
            auto [step, k] = UndottedSafeTile();
            Tile(step, k).SetTag(met == Met::Pad ? "Jumper" : "Cracked");
            return DescendOnto(step, TileX(step, k));
        }
        // The boost has to be on before the landing, so it is set here and the case runs on into
        // the tank's own landing. A counter of 4 is in no danger of running out.
        case Met::TankInABoost:
            ball().isBoost = true;
            ball().boostCounter = 4;
            [[fallthrough]];
        case Met::Tank: {
            auto [step, k] = TileTagged("ColorChanger");
            return DescendOnto(step, TileX(step, k));
        }
        // With no active tile left on the platform the ray finds nothing, which is the one case
        // that gives a landing without a tile.
        case Met::Gap:
            for (GameObject* tile : Element(3).childs) {
                tile->SetActive(false);
            }
            return DescendOnto(3, 0.0f);
        case Met::End:
            return DescendOnto(
                static_cast<int>(Platform_Manager::instance->PlatformList.size()) - 1, 0.0f);
        }
    }
};

class Player_HandlerRaised : public Player_HandlerLanding,
                             public ::testing::WithParamInterface<Raised> {};

TEST_P(Player_HandlerRaised, EachLandingIsRaisedOnceWithWhatItCameTo) {
    const Raised c = GetParam();
    // A combo of 2 makes a perfect landing pay 3, which sets it apart from the 1 of a normal
    // landing and the 5 of a pad.
    ball().perfectCounter = 2;
    ball().score = 100;
    std::vector<Landing> raised;
    Subscription listener =
        ball().OnLanding().Subscribe([&](const Landing& landing) { raised.push_back(landing); });

    LandOn(c.met);

    ASSERT_EQ(raised.size(), 1u);
    const Landing& landing = raised[0];
    EXPECT_EQ(landing.tile, c.tile);
    // The object hit and the tile kind are present or absent together.
    EXPECT_EQ(landing.hit == nullptr, !c.tile);
    EXPECT_EQ(landing.outcome, c.outcome);
    EXPECT_EQ(landing.scored, c.scored);
    EXPECT_EQ(landing.perfect, c.perfect);
    // The event carries the combo from before the landing, while its score already includes the
    // points just paid.
    EXPECT_EQ(landing.combo, 2) << "as the ball came down";
    EXPECT_EQ(landing.factor, c.factor);
    EXPECT_EQ(landing.points, 3 * c.factor) << "level 3";
    EXPECT_EQ(landing.score, 100 + 3 * c.factor);
    EXPECT_EQ(game_.Records("landing").size(), 1u);
}

// On level 3 the perfect row pays 9 and ends at 109; the end platform pays 3 like a plain tile.
// scored marks the landings that count towards the combo, so the pad pays 15 with scored false.
INSTANTIATE_TEST_SUITE_P(
    Landings, Player_HandlerRaised,
    ::testing::Values(Raised{Met::Perfect, Tile::Base, LandingOutcome::Hop, true, true, 3},
                      Raised{Met::Plain, Tile::Base, LandingOutcome::Hop, true, false, 1},
                      Raised{Met::NearSpike, Tile::Spike, LandingOutcome::Lost, false, false, 0},
                      Raised{Met::FarSpike, Tile::Spike, LandingOutcome::Fall, false, false, 0},
                      Raised{Met::Pad, Tile::Jumper, LandingOutcome::HighJump, false, false, 5},
                      Raised{Met::Tank, Tile::ColorChanger, LandingOutcome::Dip, false, false, 0},
                      Raised{Met::TankInABoost, Tile::ColorChanger, LandingOutcome::Hop, false,
                             false, 0},
                      Raised{Met::Cracked, Tile::Cracked, LandingOutcome::Fall, false, false, 0},
                      Raised{Met::Gap, std::nullopt, LandingOutcome::Drop, false, false, 0},
                      Raised{Met::End, Tile::End, LandingOutcome::Clear, true, false, 1}),
    ::testing::PrintToStringParamName());

// The ball's own steps keep their places among the reactions: the trace shows them between.
struct InOrder {
    const char* name;
    Met met;
    std::vector<std::string> records;
};

void PrintTo(const InOrder& r, std::ostream* out) {
    *out << r.name;
}

class Player_HandlerOrder : public Player_HandlerLanding,
                            public ::testing::WithParamInterface<InOrder> {};

// A record by what it is and whose: its name, sound source or key.
std::string Key(const json& record) {
    std::string key = record["ev"];
    for (const char* field : {"name", "source", "key"}) {
        if (record.contains(field)) {
            key += " " + record[field].get<std::string>();
        }
    }
    return key;
}

// The keys of the records since the first `from`, the paint over the screen left out: how
// much of it there is was drawn at start-up.
std::vector<std::string> KeysSince(const std::vector<json>& records, std::size_t from) {
    std::vector<std::string> keys;
    for (std::size_t i = from; i < records.size(); ++i) {
        const std::string key = Key(records[i]);
        if (key.find("splashTexArr") == std::string::npos) {
            keys.push_back(key);
        }
    }
    return keys;
}

// No frame runs after the landing, so the whole list is produced inside the one call and its order
// is the order in which the reactions are made.
TEST_P(Player_HandlerOrder, ALandingsReactionsAndTheBallsOwnStepsComeInTheRulesOrder) {
    const InOrder& c = GetParam();
    // Lets the work of the level start finish, so that none of its records fall after the mark.
    Frames(10);
    const std::size_t before = game_.Records().size();

    LandOn(c.met);

    EXPECT_EQ(KeysSince(game_.Records(), before), c.records);
}

// The landing record closes both lists: it is written once the reactions are done and so holds the
// state they leave. The tank paints the ball and its pebbles but has no label and no vibration, as
// it pays nothing.
INSTANTIATE_TEST_SUITE_P(
    Landings, Player_HandlerOrder,
    ::testing::Values(
        InOrder{"Perfect",
                Met::Perfect,
                {"colour SplashEffectObj(Clone)/SplashMat", "particle splashList[1]",
                 "particle perfectList[1]", "sound AudioManager_Pitch", "label comboLabel",
                 "vibrate", "label ScoreLabel", "label scoreTextList[1]", "landing"}},
        InOrder{"Tank",
                Met::Tank,
                {"colour colorParticleMat", "particle colorParticle", "colour Player/BallMat",
                 "colour Pebble/PebbleMat", "sound AudioManager", "landing"}}),
    ::testing::PrintToStringParamName());

TEST_F(Player_HandlerTest, ADiamondsBalanceGrowsBetweenItsSparkleAndItsSound) {
    CentrePerfectTile(3);
    GameObject& diamond = PlaceDiamond(3);
    // Lowered from 0.33 to 0.05 above the tile, the diamond lies under the ball, where the
    // downward ray meets it, and not in the way of the ball's body.
    diamond.transform().SetLocalPosition(PerfectTile(3).transform().localPosition() +
                                         glm::vec3(0.0f, 0.05f, 0.0f));
    Frames(10);
    const std::size_t before = game_.Records().size();

    DescendOnto(3, 0.0f);

    const std::vector<std::string> keys = KeysSince(game_.Records(), before);
    ASSERT_GE(keys.size(), 3u);
    // Only the first three records are compared: the diamond is dealt with before the tile below,
    // whose reactions follow. The size is asserted above so that the range is sure to exist.
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 3),
              (std::vector<std::string>{"particle diamondParticle", "pref Diamonds",
                                        "sound AudioManager"}));
}

TEST_F(Player_HandlerTest, DiamondMetByTheRayIsCollectedAndTheTileBelowDecides) {
    CentrePerfectTile(3);
    GameObject& diamond = PlaceDiamond(3);
    diamond.transform().SetLocalPosition(PerfectTile(3).transform().localPosition() +
                                         glm::vec3(0.0f, 0.05f, 0.0f));

    DescendOnto(3, 0.0f);

    // Collecting the diamond does not use up the landing: the search goes on to the tile below, so
    // there is one landing record and it names the tile.
    EXPECT_FALSE(diamond.activeSelf());
    EXPECT_EQ(game_.engine().prefs().FindInt("Diamonds"), 1);
    const auto landings = game_.Records("landing");
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(landings[0]["tag"], "Base");
    EXPECT_EQ(ball().perfectCounter, 1);
}

TEST_F(Player_HandlerTest, DiamondTouchedOnTheWayDownIsCollectedOnce) {
    CentrePerfectTile(3);
    GameObject& diamond = PlaceDiamond(3);
    game_.engine().prefs().SetInt("Diamonds", 4);
    glm::vec3 platform = Platform(3).transform().localPosition();
    // The ball is moved into the diamond without resolving a landing, so that the frame's contact
    // check collects it. The landing afterwards must not pay again: 4 becomes 5, not 6.
    ball().transform().SetLocalPosition({0.0f, platform.y + 0.45f, platform.z});
    Frames(1);
    ASSERT_FALSE(diamond.activeSelf());

    DescendOnto(3, 0.0f);

    EXPECT_EQ(game_.engine().prefs().FindInt("Diamonds"), 5);
}

TEST_F(Player_HandlerTest, LandingIsTracedWithTheStateAfterIt) {
    CentrePerfectTile(3);
    ball().score = 6;

    DescendOnto(3, 0.0f);

    const auto landings = game_.Records("landing");
    ASSERT_EQ(landings.size(), 1u);
    json record = landings[0];
    record.erase("t");
    // The combo goes from 0 to 1 and pays 1 * 3, so 6 becomes 9, and the step is one past platform
    // 3. d can be compared exactly only because the tile was centred.
    EXPECT_EQ(record, json::parse(R"({"ev": "landing", "tag": "Base", "d": 0, "dotted": true,
        "level": 3, "currentStep": 4, "score": 9, "perfectCounter": 1, "isBoost": false,
        "boostCounter": 0, "ballSpeed": 9})"));
}

// With no video ready the spike's game over comes at once; the landing is traced before it.
TEST_F(Player_HandlerTest, SpikeLandingIsTracedWithItsStepAndScoreBeforeTheGameOver) {
    auto [step, k] = TileTagged("Spike");
    ball().score = 9;

    DescendOnto(step, TileX(step, k));

    // Kept in one list, since the two searches return positions that are compared with each other
    // below: the earlier position is the earlier record.
    const std::vector<json> records = game_.Records();
    auto landing = std::find_if(records.begin(), records.end(),
                                [](const json& r) { return r["ev"] == "landing"; });
    auto failShown = std::find_if(records.begin(), records.end(), [](const json& r) {
        return r["ev"] == "active" && r["name"] == "LevelFailScreen" && r["value"] == true;
    });
    ASSERT_NE(landing, records.end());
    ASSERT_NE(failShown, records.end());
    EXPECT_LT(landing, failShown);
    EXPECT_EQ((*landing)["tag"], "Spike");
    // The trace still has the step and the score of the lost run, while the ball itself has been
    // reset to 0 by the time the call returns.
    EXPECT_EQ((*landing)["currentStep"], step + 1);
    EXPECT_EQ((*landing)["score"], 9);
    EXPECT_EQ(ball().currentStep, 0);
}

TEST_F(Player_HandlerTest, EndPlatformScoresLAsANormalLandingAndClearsTheLevel) {
    int last = static_cast<int>(Platform_Manager::instance->PlatformList.size()) - 1;
    // A high combo shows that the end is scored as a normal landing: it pays 1 * 3 and sets the
    // combo back to 1, where a perfect one would have paid 24.
    ball().perfectCounter = 7;
    ball().score = 30;

    DescendOnto(last, 0.0f);

    EXPECT_EQ(ball().score, 33);
    EXPECT_EQ(ball().perfectCounter, 1);
    EXPECT_EQ(steering().thisUpdate, nullptr);
    EXPECT_TRUE(Game_Manager::instance->IsInvoking("goLevelClearDelay"));
    // No further hop may start, as there is no platform after this one.
    EXPECT_FALSE(game_.engine().tweens().IsTweening(ball().gameObject()));
}
TEST_F(Player_HandlerTest, AContinueRestartsAboveTheLostPlatformWithTheRunKept) {
    auto [step, k] = UndottedSafeTile();
    // Removing the tile under the ball makes a gap, so this landing is lost by a fall.
    Tile(step, k).SetActive(false);
    ball().score = 21;
    ball().isBoost = true;
    ball().boostCounter = 3;
    ball().perfectCounter = 7;
    ball().ballSpeed = 25.0f;
    const Color colour = ball().gameObject().GetComponent<MeshRenderer>()->material().color();

    DescendOnto(step, TileX(step, k));
    // Kept before the fall, as the height that the continue has to bring the ball back to.
    const float rest = ball().yPos;
    RunFor(0.5f);
    ASSERT_TRUE(ball().IsInvoking("DelayedGameOver"));
    // The pending game over is dropped, so it cannot reset the run that is about to be continued.
    ball().CancelInvoke("DelayedGameOver");
    Game_Manager::instance->ContinueGame();
    RunFor(0.5f);

    const glm::vec3 platform = Platform(step).transform().localPosition();
    // The ball waits 0.05 above its resting height, as at a level start, over the platform it
    // missed and not the next one.
    EXPECT_EQ(BallAt(), glm::vec3(0.0f, rest + 0.05f, platform.z));
    EXPECT_EQ(ball().currentStep, step + 1);
    // The score, the step and the colour survive a continue; the combo and the boost do not, and
    // the speed goes from 25 back to 9.
    EXPECT_EQ(ball().score, 21);
    EXPECT_EQ(ball().perfectCounter, 0);
    EXPECT_FALSE(ball().isBoost);
    EXPECT_EQ(ball().boostCounter, 0);
    EXPECT_EQ(ball().ballSpeed, 9.0f);
    EXPECT_EQ(ball().gameObject().GetComponent<MeshRenderer>()->material().color(), colour);
    // The platform is shifted so that its perfect tile lies under the waiting ball, and the dot is
    // gone from it, so the spot where the run restarts offers no perfect landing.
    EXPECT_FLOAT_EQ(PerfectTile(step).transform().position().x, 0.0f);
    EXPECT_EQ(PerfectTile(step).childCount(), 0u);

    game_.engine().input().Down(0, {540.0f, 900.0f});
    Frames(1);

    EXPECT_GT(BallAt().y, rest);
    EXPECT_GT(BallAt().z, platform.z);
}

TEST(Player_HandlerLevelStart, BallRestsOnPlatform1InTheColourOfTheSafeTiles) {
    // Built here and not by the fixture, because the listeners have to be in place before the
    // first frame runs.
    TracedSession game;
    std::vector<std::string> events;
    // Listening from before the ball has started, as the scene's own listeners may.
    Player_Handler& unstarted = *game.engine().scene().FindObjectOfType<Player_Handler>();
    Subscription colour =
        unstarted.OnColorChange().Subscribe([&](Color) { events.push_back("colour"); });
    Subscription reset = unstarted.OnPlayerReset().Subscribe([&] { events.push_back("reset"); });

    game.RunFrames(3);

    Player_Handler& ball = *Player_Handler::instance;
    GameObject& firstTile = *Platform_Manager::instance->PlatformList.at(0)->GetChild(0);
    EXPECT_EQ(events, (std::vector<std::string>{"colour", "reset", "colour", "reset"}))
        << "the character is shown, then the ball is reset";
    EXPECT_EQ(ball.gameObject().GetComponent<MeshRenderer>()->material().color(),
              firstTile.GetComponent<MeshRenderer>()->sharedMaterial()->color());
    // The colours are equal but the materials are not the same object, so a later change of the
    // ball's colour cannot repaint the tiles.
    EXPECT_NE(ball.gameObject().GetComponent<MeshRenderer>()->sharedMaterial(),
              firstTile.GetComponent<MeshRenderer>()->sharedMaterial());
    EXPECT_EQ(ball.transform().localPosition(), glm::vec3(0.0f, 0.5f, 10.0f));
    EXPECT_EQ(ball.transform().localScale(), glm::vec3(0.5f));
    EXPECT_EQ(ball.currentStep, 2);
    // The height that hops start from, 0.05 below where the ball waits.
    EXPECT_EQ(ball.yPos, 0.45f);
    EXPECT_EQ(ball.ballSpeed, 9.0f);
}

// A saved value naming no character wears the first.
struct Selection {
    int saved;
    int shown;
};

void PrintTo(const Selection& r, std::ostream* out) {
    *out << RowName("saved", r.saved);
}

class Player_HandlerCharacters : public ::testing::TestWithParam<Selection> {};

TEST_P(Player_HandlerCharacters, ShowsOnlyTheSavedCharacter) {
    TracedSession game;
    game.engine().prefs().SetInt("FirstTime", 1);
    // Saved before the first frame, since the character is chosen while the level starts.
    game.engine().prefs().SetInt("CurrentSelectedChar", GetParam().saved);
    int resets = 0;
    Subscription reset =
        game.engine().scene().FindObjectOfType<Player_Handler>()->OnPlayerReset().Subscribe(
            [&] { ++resets; });

    game.RunFrames(3);

    const auto& characters = Player_Handler::instance->characters;
    // The table asks for character 5, so there have to be at least six; otherwise the loop could
    // pass without ever meeting it.
    ASSERT_GE(characters.size(), 6u);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        EXPECT_EQ(characters[i]->activeSelf(), static_cast<int>(i) == GetParam().shown) << i;
    }
    // The same two resets as at any level start: choosing another character adds none.
    EXPECT_EQ(resets, 2);
}

// 99 and -1 lie outside the list on either side and both show character 0.
INSTANTIATE_TEST_SUITE_P(Saved, Player_HandlerCharacters,
                         ::testing::Values(Selection{0, 0}, Selection{3, 3}, Selection{5, 5},
                                           Selection{99, 0}, Selection{-1, 0}),
                         ::testing::PrintToStringParamName());
} // namespace
