/*
 * Checks that a rotation tween blends each Euler angle by itself, so a turn from 180 to 360 passes
 * 270 and ends at 360, not wrapped to 0.
 */
#include "platform/tween/TweenRotation.h"

#include "platform/scene/GameObject.h"
#include "support/UiTestScene.h"

namespace {
class TweenRotationTest : public UiTestScene {};

TEST_F(TweenRotationTest, TheSecondHalfTurnGoesOnFrom180To360AxisByAxis) {
    GameObject& model = scene.CreateObject("Character");
    TweenRotation& spin = model.AddComponent<TweenRotation>();
    spin.from = {180, 0, 0};
    spin.to = {360, 0, 90};
    spin.duration = 1;
    engine.Step(0.5f);
    EXPECT_EQ(model.transform().localEulerAngles(), glm::vec3(270, 0, 45));
    engine.Step(0.5f);
    EXPECT_EQ(model.transform().localEulerAngles(), glm::vec3(360, 0, 90));
}
} // namespace
