/*
 * Pins down the rules shared by tweens that run as components: how the play position, a factor
 * from 0 to 1, moves with time, and when the value is applied, the tween stops or its callbacks
 * run. A probe subclass records the last eased value passed to Apply, so position and applied
 * value can be checked apart. The tests set a duration and style, step quarter-second frames and
 * read the results. SetTweenFactor and SetEnabled matter in combination, because enabling plays on
 * from wherever the factor stands.
 */
#include "platform/tween/UITweener.h"

#include "platform/scene/GameObject.h"
#include "support/UiTestScene.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {
// Keeps the last eased factor it was asked to apply.
class Probe : public Cloneable<Probe, UITweener> {
public:
    // Outside the 0 to 1 range, so a test can tell that Apply has not run yet.
    float applied = -1.0f;

protected:
    void Apply(float easedFactor) override { applied = easedFactor; }
};

// Enables a tween from its Update on the frame it is armed, as a game handler would.
class Enabler : public Cloneable<Enabler> {
public:
    void Update() override {
        if (target != nullptr) {
            std::exchange(target, nullptr)->SetEnabled(true);
        }
    }
    UITweener* target = nullptr;
};

class UITweenerTest : public UiTestScene {
protected:
    // Quarter-second frames keep the factor arithmetic exact in floats.
    static constexpr float kFrame = 0.25f;

    Probe& MakeProbe(float duration, TweenStyle style) {
        Probe& probe = scene.CreateObject("Tween").AddComponent<Probe>();
        probe.duration = duration;
        probe.style = style;
        return probe;
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }
};

// One row of the style table: a start position and direction, the factor expected after each
// quarter-second frame, and whether the tween is still enabled at the end.
struct FactorCase {
    std::string scenario;
    TweenStyle style;
    float duration;
    float start;
    bool reverse;
    std::vector<float> factors;
    bool enabledAfter;
};

TEST_F(UITweenerTest, PlayPositionFollowsTheStyleFrameByFrame) {
    // A frame moves the factor by 0.25 / duration. With duration 0.1 that is 2.5 passes: 0 to 1,
    // back to 0, then up to 0.5. A repeated last value shows that a stopped tween stays put, and
    // the loop rows show 1 becoming 0 while -0.25 becomes 0.75.
    const FactorCase cases[] = {
        {"once forward stops at 1",
         TweenStyle::Once,
         1,
         0,
         false,
         {0.25f, 0.5f, 0.75f, 1, 1},
         false},
        {"once reverse stops at 0",
         TweenStyle::Once,
         1,
         1,
         true,
         {0.75f, 0.5f, 0.25f, 0, 0},
         false},
        {"once from the middle", TweenStyle::Once, 0.5f, 0.5f, false, {1, 1}, false},
        {"ping-pong turns back at 1",
         TweenStyle::PingPong,
         1,
         0,
         false,
         {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f},
         true},
        {"ping-pong from a phase",
         TweenStyle::PingPong,
         0.5f,
         0.5f,
         false,
         {1, 0.5f, 0, 0.5f},
         true},
        {"ping-pong in reverse turns at 0", TweenStyle::PingPong, 1, 0.25f, true, {0, 0.25f}, true},
        {"ping-pong frame longer than two passes",
         TweenStyle::PingPong,
         0.1f,
         0,
         false,
         {0.5f},
         true},
        {"loop wraps", TweenStyle::Loop, 1, 0.5f, false, {0.75f, 0, 0.25f}, true},
        {"loop in reverse wraps", TweenStyle::Loop, 1, 0.25f, true, {0, 0.75f}, true},
        {"zero duration ends at once", TweenStyle::Once, 0, 0, false, {1}, false},
    };
    for (const FactorCase& c : cases) {
        Probe& probe = MakeProbe(c.duration, c.style);
        probe.SetTweenFactor(c.start);
        if (c.reverse) {
            probe.PlayReverse();
        }
        std::vector<float> factors;
        for (std::size_t i = 0; i < c.factors.size(); ++i) {
            Frame();
            factors.push_back(probe.tweenFactor());
        }
        for (std::size_t i = 0; i < factors.size(); ++i) {
            EXPECT_NEAR(factors[i], c.factors[i], 1e-5f) << c.scenario << ", frame " << i + 1;
        }
        EXPECT_NEAR(probe.applied, c.factors.back(), 1e-5f) << c.scenario;
        EXPECT_EQ(probe.enabled(), c.enabledAfter) << c.scenario;
        scene.Destroy(probe.gameObject());
    }
}

TEST_F(UITweenerTest, OnFinishedFiresOnceAfterTheTweenHasStoppedItself) {
    Probe& probe = MakeProbe(0.5f, TweenStyle::Once);
    std::vector<bool> enabledWhenCalled;
    probe.onFinished.push_back([&] { enabledWhenCalled.push_back(probe.enabled()); });
    // The tween ends in the second frame; the other four must not call back again. The recorded
    // false shows that it is switched off before callbacks run, so one that enables it again is
    // not undone.
    Frame(6);
    EXPECT_EQ(enabledWhenCalled, std::vector<bool>{false});
}

TEST_F(UITweenerTest, OnFinishedFiresAgainEachTimeItIsPlayedToAnEnd) {
    Probe& probe = MakeProbe(0.25f, TweenStyle::Once);
    int finished = 0;
    probe.onFinished.push_back([&] { ++finished; });
    Frame(2);
    // PlayReverse also switches the finished tween back on, so it runs from 1 to 0 and finishes a
    // second time.
    probe.PlayReverse();
    Frame(2);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(probe.tweenFactor(), 0.0f);
}

TEST_F(UITweenerTest, LoopingTweensNeverFinish) {
    Probe& probe = MakeProbe(0.25f, TweenStyle::PingPong);
    probe.onFinished.push_back([] { FAIL() << "a ping-pong tween finished"; });
    // Each frame is exactly one pass, so the tween is at an end in all nine of them and still may
    // not finish.
    Frame(9);
    EXPECT_TRUE(probe.enabled());
}

TEST_F(UITweenerTest, EnablingPlaysOnFromWhereItWasAndTheEnablingFrameDoesNotCount) {
    Probe& probe = MakeProbe(1, TweenStyle::Once);
    Frame();
    probe.SetEnabled(false);
    Frame(3);
    EXPECT_EQ(probe.tweenFactor(), 0.25f);
    probe.SetEnabled(true);
    Frame();
    EXPECT_EQ(probe.tweenFactor(), 0.5f);
}

TEST_F(UITweenerTest, EnabledEarlierInTheSameFrameItStartsAtItsPositionWithoutFinishing) {
    // The handler is created before the tween so that its Update comes first in the frame.
    Enabler& enabler = scene.CreateObject("Handler").AddComponent<Enabler>();
    Probe& probe = MakeProbe(1, TweenStyle::Once);
    int finished = 0;
    probe.onFinished.push_back([&] { ++finished; });
    Frame();
    probe.SetEnabled(false);
    probe.SetTweenFactor(0);
    enabler.target = &probe;
    Frame();
    EXPECT_TRUE(probe.enabled());
    // The frame that enabled it only applies position 0; the first quarter second counts in the
    // next frame. Standing at 0 must not be taken for reaching an end.
    EXPECT_EQ(probe.applied, 0.0f);
    Frame();
    EXPECT_EQ(probe.tweenFactor(), 0.25f);
    EXPECT_EQ(finished, 0);
}

TEST_F(UITweenerTest, FactorZeroThenEnableReplaysAFinishedTween) {
    Probe& probe = MakeProbe(0.5f, TweenStyle::Once);
    Frame(3);
    ASSERT_FALSE(probe.enabled());
    // Without the rewind it would be enabled at 1, already at its end.
    probe.SetTweenFactor(0);
    probe.SetEnabled(true);
    Frame();
    EXPECT_EQ(probe.tweenFactor(), 0.5f);
    EXPECT_EQ(probe.applied, 0.5f);
}

TEST_F(UITweenerTest, DelayHoldsTheStartAndOnlyTheTimeAfterItCounts) {
    Probe& probe = MakeProbe(1, TweenStyle::Once);
    probe.delay = 0.4f;
    // Switching off and on starts the tween again now that the delay is set. Two frames make 0.5
    // s, and taking off the 0.4 s delay leaves 0.1.
    probe.SetEnabled(false);
    probe.SetEnabled(true);
    Frame();
    EXPECT_EQ(probe.tweenFactor(), 0.0f);
    EXPECT_EQ(probe.applied, -1.0f);
    Frame();
    EXPECT_NEAR(probe.tweenFactor(), 0.1f, 1e-6f);
}

TEST_F(UITweenerTest, PlayReverseAppliesTheCurrentPositionAtOnceAndHeadsBack) {
    Probe& probe = MakeProbe(1, TweenStyle::Once);
    probe.SetEnabled(false);
    probe.SetTweenFactor(0.5f);
    probe.PlayReverse();
    EXPECT_TRUE(probe.enabled());
    EXPECT_EQ(probe.applied, 0.5f);
    Frame();
    EXPECT_EQ(probe.tweenFactor(), 0.25f);
    EXPECT_FALSE(probe.playingForward());
}

struct ResetCase {
    std::string scenario;
    bool reverse;
    float factor;
};

TEST_F(UITweenerTest, ResetToBeginningGoesToTheStartOfTheCurrentDirection) {
    const ResetCase cases[] = {{"forward", false, 0}, {"reverse", true, 1}};
    for (const ResetCase& c : cases) {
        Probe& probe = MakeProbe(1, TweenStyle::Once);
        probe.SetTweenFactor(0.5f);
        if (c.reverse) {
            probe.PlayReverse();
        }
        // The start is 0 going forward and 1 in reverse, and it is applied without waiting for a
        // frame.
        probe.ResetToBeginning();
        EXPECT_EQ(probe.tweenFactor(), c.factor) << c.scenario;
        EXPECT_EQ(probe.applied, c.factor) << c.scenario;
    }
}

TEST_F(UITweenerTest, SampleAppliesWithoutMovingThePlayPosition) {
    Probe& probe = MakeProbe(1, TweenStyle::Once);
    probe.SetTweenFactor(0.25f);
    probe.Sample(0.75f);
    EXPECT_EQ(probe.applied, 0.75f);
    EXPECT_EQ(probe.tweenFactor(), 0.25f);
}

TEST_F(UITweenerTest, EasingShapesTheAppliedValueButNotThePlayPosition) {
    Probe& probe = MakeProbe(1, TweenStyle::Once);
    probe.ease = Ease::InSine;
    Frame(2);
    EXPECT_EQ(probe.tweenFactor(), 0.5f);
    EXPECT_NEAR(probe.applied, 1.0f - std::cos(std::numbers::pi_v<float> / 4.0f), 1e-6f);
}

TEST_F(UITweenerTest, FactorIsClampedToZeroToOne) {
    Probe& probe = MakeProbe(1, TweenStyle::Once);
    probe.SetTweenFactor(3);
    EXPECT_EQ(probe.tweenFactor(), 1.0f);
    probe.SetTweenFactor(-1);
    EXPECT_EQ(probe.tweenFactor(), 0.0f);
}

TEST_F(UITweenerTest, ACopyKeepsSettingsAndPositionButNotTheFinishCallbacks) {
    // The original sits under the templates and must not play either, since its callback would
    // fail the test too. The copy goes from 0.5 to 1 in one frame and so finishes, which would
    // expose a copied callback.
    GameObject& original = scene.CreateObject("Combo", &scene.templates());
    Probe& probe = original.AddComponent<Probe>();
    probe.duration = 0.5f;
    probe.SetTweenFactor(0.5f);
    probe.onFinished.push_back([] { FAIL() << "the copy ran the original's callback"; });
    Probe* copy = scene.Instantiate(original).GetComponent<Probe>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->onFinished.empty());
    Frame();
    EXPECT_EQ(copy->tweenFactor(), 1.0f);
}
} // namespace
