#include "platform/ui/TweenAlpha.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "support/UiTestScene.h"

namespace {
class TweenAlphaTest : public UiTestScene {};

TEST_F(TweenAlphaTest, FadesTheWidgetOnItsObject) {
    GameObject& combo = scene.CreateObject("comboLabel");
    UILabel& label = combo.AddComponent<UILabel>();
    TweenAlpha& fade = combo.AddComponent<TweenAlpha>();
    fade.from = 1;
    fade.to = 0;
    fade.duration = 1;
    engine.Step(0.25f);
    EXPECT_EQ(label.alpha, 0.75f);
    engine.Step(1);
    EXPECT_EQ(label.alpha, 0.0f);
    EXPECT_FALSE(label.isVisible());
}

TEST_F(TweenAlphaTest, FadesThePanelWhenTheObjectHasNoWidget) {
    GameObject& screen = scene.CreateObject("GDPR");
    UIPanel& panel = screen.AddComponent<UIPanel>();
    TweenAlpha& fade = screen.AddComponent<TweenAlpha>();
    fade.from = 0;
    fade.to = 1;
    fade.duration = 1;
    engine.Step(0.5f);
    EXPECT_EQ(panel.alpha, 0.5f);
}
} // namespace
