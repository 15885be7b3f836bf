/*
 * Steps an engine by hand and checks where nodes stand and when completions run. A tween lasts its
 * distance divided by its speed, so the tests choose distances that end at a known time and look
 * before or after it. The fixture gives every test a fresh engine with one ball in its scene. The
 * last part chains tweens through their completions, samples the chain once a second at two frame
 * rates, and compares both runs with a closed formula.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PrefsStore.h"
#include "support/RowName.h"

#include <cmath>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

class TweenSystemTest : public ::testing::Test {
protected:
    void Steps(int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(dt);
        }
    }
    float Z(const GameObject& node) const { return node.transform().localPosition().z; }

    // Must stay the first member: members are initialised in the order of declaration, and the
    // references below are taken from the engine.
    Engine engine{PrefsStore::InMemory()};
    Scene& scene = engine.scene();
    TweenSystem& tweens = engine.tweens();
    GameObject& ball = scene.CreateObject("ball");
};

struct EaseCase {
    Ease ease;
    const char* name;
    // Gives the share of the way covered at time fraction t.
    float (*expected)(float t);
};

// A hyphen, as in "in-sine", is not allowed in a GoogleTest parameter name, so the name goes
// through RowName first.
void PrintTo(const EaseCase& r, std::ostream* out) {
    *out << RowName(r.name);
}

class TweenEaseTest : public TweenSystemTest, public ::testing::WithParamInterface<EaseCase> {};

// A 10-unit move at speed 5 lasts 2 s; the curve shapes time along the straight segment.
TEST_P(TweenEaseTest, PositionFollowsTheCurveOverDistanceOverSpeedSeconds) {
    ball.transform().SetLocalPosition({1, 0, 0});
    // The vector is an offset from where the ball stands, so x stays at 1. Halfway through in-sine
    // the curve is 1 - cos(pi / 4), about 0.293, which puts y near 1.76 and z near 2.34.
    tweens.MoveLocal(ball, {0, 6, 8}, 5.0f, GetParam().ease);
    for (int quarter = 1; quarter <= 4; ++quarter) {
        Steps(5, 0.1f);
        float t = static_cast<float>(quarter) / 4.0f;
        glm::vec3 p = ball.transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, 1.0f) << GetParam().name;
        EXPECT_NEAR(p.y, 6.0f * GetParam().expected(t), 1e-4f) << GetParam().name << " at " << t;
        EXPECT_NEAR(p.z, 8.0f * GetParam().expected(t), 1e-4f) << GetParam().name << " at " << t;
    }
    EXPECT_FALSE(tweens.IsTweening(ball));
}

INSTANTIATE_TEST_SUITE_P(
    Curves, TweenEaseTest,
    ::testing::Values(
        EaseCase{Ease::Linear, "linear", [](float f) { return f; }},
        EaseCase{Ease::InSine, "in-sine", [](float f) { return 1.0f - std::cos(kPi * f / 2.0f); }},
        EaseCase{Ease::OutSine, "out-sine", [](float f) { return std::sin(kPi * f / 2.0f); }}),
    ::testing::PrintToStringParamName());

TEST_F(TweenSystemTest, ScaleToLastsItsDistanceInScaleSpaceOverSpeed) {
    ball.transform().SetLocalScale({1, 1, 1});
    // Here the vector is the final scale, unlike the offset MoveLocal takes. From (1, 1, 1) the
    // distance is 1, which at 0.5 a second lasts 2 s, so ten steps of 0.1 s reach 1.5.
    tweens.ScaleTo(ball, {1, 1, 2}, 0.5f, Ease::Linear);
    Steps(10, 0.1f);
    EXPECT_NEAR(ball.transform().localScale().z, 1.5f, 1e-5f);
    Steps(10, 0.1f);
    EXPECT_EQ(ball.transform().localScale(), glm::vec3(1, 1, 2));
    EXPECT_FALSE(tweens.IsTweening(ball));
}

TEST_F(TweenSystemTest, OnCompleteRunsOnceWithTheNodeExactlyAtTheEnd) {
    int completions = 0;
    float zAtCompletion = 0.0f;
    TweenId id = tweens.MoveLocal(ball, {0, 0, 1}, 3.0f, Ease::OutSine);
    tweens.OnComplete(id, [&] {
        ++completions;
        zAtCompletion = Z(ball);
    });
    // One unit at speed 3 lasts a third of a second, or 20 frames. So 19 frames stop just short of
    // the end, and the 30 after them leave time for a wrong second completion to show.
    Steps(19);
    EXPECT_EQ(completions, 0);
    Steps(30);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(zAtCompletion, 1.0f);
}

TEST_F(TweenSystemTest, AZeroLengthMoveCompletesInTheNextFrame) {
    int completions = 0;
    // No distance means no duration, but the completion is still expected from a step of the
    // engine.
    tweens.OnComplete(tweens.MoveLocal(ball, {0, 0, 0}, 9.0f, Ease::Linear),
                      [&completions] { ++completions; });
    Steps(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSystemTest, StopAllFreezesTheNodeAndNeverRunsItsCompletions) {
    GameObject& other = scene.CreateObject("other");
    int completions = 0;
    tweens.OnComplete(tweens.MoveLocal(ball, {0, 0, 1}, 1.0f, Ease::Linear),
                      [&completions] { ++completions; });
    tweens.ScaleTo(ball, {3, 3, 3}, 1.0f, Ease::Linear);
    // Adds 10 where the ball's completion would add 1, so a total of 10 shows that this one ran
    // once and the ball's did not run.
    tweens.OnComplete(tweens.MoveLocal(other, {0, 0, 1}, 1.0f, Ease::Linear),
                      [&completions] { completions += 10; });
    Steps(30);
    tweens.StopAll(ball);
    float frozen = Z(ball);
    EXPECT_FALSE(tweens.IsTweening(ball));
    EXPECT_TRUE(tweens.IsTweening(other));
    Steps(60);
    EXPECT_EQ(Z(ball), frozen);
    EXPECT_EQ(completions, 10);
}

TEST_F(TweenSystemTest, AStopFromACompletionStepWinsOverALaterTweenOfTheSameFrame) {
    GameObject& other = scene.CreateObject("other");
    // Both moves last 0.1 s and end in the same frame. This one is started first, and its
    // completion must keep the ball's from running although the ball's time is up as well.
    tweens.OnComplete(tweens.MoveLocal(other, {0, 0, 0.1f}, 1.0f, Ease::Linear),
                      [&] { tweens.StopAll(ball); });
    int completions = 0;
    tweens.OnComplete(tweens.MoveLocal(ball, {0, 0, 0.1f}, 1.0f, Ease::Linear),
                      [&completions] { ++completions; });
    Steps(10);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenSystemTest, TweensOfADestroyedObjectStopWithoutCompleting) {
    int completions = 0;
    tweens.OnComplete(tweens.MoveLocal(ball, {0, 0, 1}, 10.0f, Ease::Linear),
                      [&completions] { ++completions; });
    // The move would have ended after 0.1 s, six frames, so 20 frames go well past the point where
    // its completion was due.
    scene.Destroy(ball);
    Steps(20);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenSystemTest, AThrowingCompletionIsLoggedAndOtherTweensGoOn) {
    std::vector<std::string> lines;
    engine.SetLogEcho([&lines](Debug::Level, const std::string& text) { lines.push_back(text); });
    GameObject& other = scene.CreateObject("other");
    // Started before the other move and ending in the same frame, so the exception comes while the
    // other completion is still due.
    tweens.OnComplete(tweens.MoveLocal(ball, {0, 0, 0.1f}, 1.0f, Ease::Linear),
                      [] { throw std::runtime_error("hop"); });
    bool otherDone = false;
    tweens.OnComplete(tweens.MoveLocal(other, {0, 0, 0.1f}, 1.0f, Ease::Linear),
                      [&otherDone] { otherDone = true; });
    Steps(10);
    EXPECT_TRUE(otherDone);
    EXPECT_EQ(lines, std::vector<std::string>{"error: exception in tween completion: hop"});
}

// The ball's way of moving: each hop's completion starts the next one (up out-sine, down
// in-sine), counting landings.
struct Hopper {
    TweenSystem& tweens;
    GameObject& node;
    int hops = 0;

    void Up() {
        TweenId id = tweens.MoveLocal(node, {0, 1.8f, 1}, 9.0f, Ease::OutSine);
        // The callback holds a pointer to this Hopper, so the object must stay in place for as
        // long as the engine is stepped.
        tweens.OnComplete(id, [this] { Down(); });
    }
    void Down() {
        TweenId id = tweens.MoveLocal(node, {0, -1.8f, 1}, 9.0f, Ease::InSine);
        tweens.OnComplete(id, [this] {
            // Counted when the way down ends and before the next way up starts, so hops is the
            // number of finished pairs of tweens.
            ++hops;
            Up();
        });
    }
};

struct Sample {
    glm::vec3 position;
    int hops;
};

// Builds an engine of its own, so two runs share nothing. dt times framesPerSecond must come to 1,
// or the samples of runs at different rates would not be taken at the same times.
std::vector<Sample> HopFor(float dt, int framesPerSecond, int seconds) {
    Engine engine(PrefsStore::InMemory());
    GameObject& ball = engine.scene().CreateObject("ball");
    Hopper hopper{engine.tweens(), ball};
    hopper.Up();
    std::vector<Sample> samples;
    for (int s = 0; s < seconds; ++s) {
        for (int f = 0; f < framesPerSecond; ++f) {
            engine.Step(dt);
        }
        samples.push_back({ball.transform().localPosition(), hopper.hops});
    }
    return samples;
}

// Where the chain should be after `elapsed` seconds: whole tweens done, then the running
// one's curve at its own time fraction.
glm::vec3 ChainAt(double elapsed) {
    // The time of one tween, half of an up-and-down hop: about 0.2288 s. After 1 s four tweens are
    // done and t is about 0.371, so the fifth, on its way up, has y near 0.99 and z near 4.55.
    double hop = std::sqrt(1.8 * 1.8 + 1.0) / 9.0;
    int done = static_cast<int>(elapsed / hop);
    double t = (elapsed - done * hop) / hop;
    double pi = std::numbers::pi;
    // After an even number of tweens the ball is rising from 0. On the way down, 1.8 - 1.8 * (1 -
    // cos) shortens to 1.8 * cos.
    double y = done % 2 == 0 ? 1.8 * std::sin(pi * t / 2) : 1.8 * std::cos(pi * t / 2);
    double z = done + (done % 2 == 0 ? std::sin(pi * t / 2) : 1.0 - std::cos(pi * t / 2));
    return {0.0f, static_cast<float>(y), static_cast<float>(z)};
}

// A hop lasts about 0.46 s (two tweens of 0.23 s), so at 1/7 s a frame often ends one tween
// and starts the next within the same frame.
TEST(TweenChainTest, ChainedHopsEndAtTheSamePlaceAtTheSameTimeWhateverTheFrameRate) {
    std::vector<Sample> smooth = HopFor(1.0f / 60.0f, 60, 4);
    // A tween started by a completion has to use what is left of the frame. If each began afresh
    // at the next frame, it would take two frames of 1/7 s and a hop four, so just one hop would
    // fit into the first second instead of two.
    std::vector<Sample> coarse = HopFor(1.0f / 7.0f, 7, 4);
    ASSERT_EQ(smooth.size(), coarse.size());
    std::vector<int> expectedHops{2, 4, 6, 8};
    for (std::size_t s = 0; s < smooth.size(); ++s) {
        glm::vec3 expected = ChainAt(static_cast<double>(s + 1));
        EXPECT_EQ(smooth[s].hops, expectedHops[s]) << "second " << s + 1;
        EXPECT_EQ(coarse[s].hops, expectedHops[s]) << "second " << s + 1;
        for (const Sample& sample : {smooth[s], coarse[s]}) {
            EXPECT_NEAR(sample.position.y, expected.y, 1e-3f) << "second " << s + 1;
            EXPECT_NEAR(sample.position.z, expected.z, 1e-3f) << "second " << s + 1;
        }
    }
}
} // namespace
