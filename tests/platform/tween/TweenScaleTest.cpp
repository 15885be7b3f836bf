/*
 * Checks that a scale tween does nothing while disabled, then grows its object from zero to full
 * size and switches itself off at the end.
 */
#include "platform/tween/TweenScale.h"

#include "platform/scene/GameObject.h"
#include "support/UiTestScene.h"

namespace {
class TweenScaleTest : public UiTestScene {};

TEST_F(TweenScaleTest, ASettingsButtonGrowsInFromNothingAndStaysCollapsedWhileDisabled) {
    GameObject& button = scene.CreateObject("SoundBtn");
    button.transform().SetLocalScale({0, 0, 0});
    TweenScale& grow = button.AddComponent<TweenScale>();
    grow.from = {0, 0, 0};
    grow.to = {1, 1, 1};
    grow.duration = 0.5f;
    grow.SetEnabled(false);
    engine.Step(0.25f);
    EXPECT_EQ(button.transform().localScale(), glm::vec3(0.0f));

    // Rewinding before enabling makes the growth start at 0; 0.25 s of 0.5 s then gives scale 0.5.
    grow.SetTweenFactor(0);
    grow.SetEnabled(true);
    engine.Step(0.25f);
    EXPECT_EQ(button.transform().localScale(), glm::vec3(0.5f, 0.5f, 0.5f));
    engine.Step(0.25f);
    EXPECT_EQ(button.transform().localScale(), glm::vec3(1.0f));
    EXPECT_FALSE(grow.enabled());
}
} // namespace
