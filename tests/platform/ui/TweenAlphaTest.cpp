#include "platform/ui/TweenAlpha.h"

#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "support/UiTestScene.h"

namespace {
class TweenAlphaTest : public UiTestScene {
protected:
    // From 1 to 0 in a second.
    void FadeOut(GameObject& object) {
        TweenAlpha& fade = object.AddComponent<TweenAlpha>();
        fade.from = 1;
        fade.to = 0;
        fade.duration = 1;
    }
};

TEST_F(TweenAlphaTest, FadesTheWidgetOnItsObject) {
    GameObject& combo = scene.CreateObject("comboLabel");
    UILabel& label = combo.AddComponent<UILabel>();
    FadeOut(combo);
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
// The target is remembered between frames, so it must follow the components that come and go.
TEST_F(TweenAlphaTest, AWidgetAddedLaterTakesTheFadeAndTheTextGetsItBackWhenItGoes) {
    GameObject& word = scene.CreateObject("scoreText");
    TextMesh& text = word.AddComponent<TextMesh>();
    FadeOut(word);
    engine.Step(0.25f);
    EXPECT_EQ(text.alpha, 0.75f);
    UILabel& label = word.AddComponent<UILabel>();
    engine.Step(0.25f);
    EXPECT_EQ(label.alpha, 0.5f);
    EXPECT_EQ(text.alpha, 0.75f);
    scene.Destroy(label);
    engine.Step(0.25f);
    EXPECT_EQ(text.alpha, 0.25f);
}

// A world text's alpha is drawn and read by nothing else: where nothing is drawn the fade
// leaves it, and still ends when it would, while a widget's fade, which taps look at, goes on.
TEST_F(TweenAlphaTest, WhereNothingIsDrawnAWorldTextIsNotFadedButItsFadeEndsOnTime) {
    engine.SetDrawn(false);
    GameObject& word = scene.CreateObject("scoreText");
    TextMesh& text = word.AddComponent<TextMesh>();
    FadeOut(word);
    bool finished = false;
    word.GetComponent<TweenAlpha>()->onFinished.push_back([&finished] { finished = true; });
    GameObject& combo = scene.CreateObject("comboLabel");
    UILabel& label = combo.AddComponent<UILabel>();
    FadeOut(combo);
    engine.Step(0.5f);
    EXPECT_EQ(text.alpha, 1.0f);
    EXPECT_EQ(label.alpha, 0.5f);
    EXPECT_FALSE(finished);
    engine.Step(0.5f);
    EXPECT_TRUE(finished);
    EXPECT_EQ(label.alpha, 0.0f);
}
} // namespace
