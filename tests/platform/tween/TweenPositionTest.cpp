/*
 * Checks that a position tween slides its object's local position back and forth between two ends,
 * starting from a chosen phase. A shared helper builds the platform, and the tests step the engine
 * by hand and read the position back. The frame lengths are part of the expected numbers, since
 * one pass takes 2 s.
 */
#include "platform/tween/TweenPosition.h"

#include "platform/scene/GameObject.h"
#include "support/UiTestScene.h"

#include <vector>

namespace {
class TweenPositionTest : public UiTestScene {
protected:
    // A sliding platform as the track sets it up: from, to, phase, duration, then enabled.
    TweenPosition& Platform(float phase) {
        GameObject& platform = scene.CreateObject("Platform");
        platform.transform().SetLocalPosition({1, -0.5f, 8});
        TweenPosition& tween = platform.AddComponent<TweenPosition>();
        tween.style = TweenStyle::PingPong;
        tween.from = {0, -0.5f, 8};
        tween.to = {3, -0.5f, 8};
        tween.duration = 2;
        tween.SetTweenFactor(phase);
        tween.SetEnabled(true);
        return tween;
    }
    static float X(const TweenPosition& tween) { return tween.transform().localPosition().x; }
};

TEST_F(TweenPositionTest, APlatformStartsAtItsPhaseAndSlidesBackAndForthBetweenTheEnds) {
    TweenPosition& tween = Platform(0.3f);
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        engine.Step(0.5f);
        xs.push_back(X(tween));
    }
    // Each 0.5 s step adds 0.25 to the factor: 0.3 becomes 0.55, 0.8, then 1.05, which turns back
    // to 0.95, then 0.7. Times 3, these are the listed x values.
    const std::vector<float> expected = {1.65f, 2.4f, 2.85f, 2.1f};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_NEAR(xs[i], expected[i], 1e-5f) << "after " << (i + 1) * 0.5f << " s";
    }
    EXPECT_EQ(tween.transform().localPosition().y, -0.5f);
    EXPECT_EQ(tween.transform().localPosition().z, 8.0f);
}

TEST_F(TweenPositionTest, TheEndsAreReachedExactly) {
    TweenPosition& tween = Platform(0);
    engine.Step(2);
    EXPECT_EQ(tween.transform().localPosition(), tween.to);
    engine.Step(2);
    EXPECT_EQ(tween.transform().localPosition(), tween.from);
}

TEST_F(TweenPositionTest, DisablingLeavesThePlatformWhereItIs) {
    TweenPosition& tween = Platform(0);
    engine.Step(0.5f);
    tween.SetEnabled(false);
    // This half second must add nothing: 0.25 of the way along 3 units is 0.75.
    engine.Step(0.5f);
    EXPECT_NEAR(X(tween), 0.75f, 1e-6f);
}
} // namespace
