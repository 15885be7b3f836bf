/*
 * Checks how a button finds and runs the operation it is bound to, and how it explains why it
 * cannot be tapped. Bind looks the operation up by name on a target component, Click runs it at
 * once without a step of the engine, and copying an object tree carries the bindings along. The
 * tests bind to Presses, whose count tells which target was reached.
 */
#include "platform/ui/UIButton.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Widget.h"
#include "support/Presses.h"
#include "support/UiTestScene.h"

#include <stdexcept>
#include <string>

namespace {
class UIButtonTest : public UiTestScene {};

TEST_F(UIButtonTest, BindingAnOperationTheTargetLacksIsRefusedByName) {
    Presses& target = scene.CreateObject("GameHUD").AddComponent<Presses>();
    UIButton& button = scene.CreateObject("SoundBtn").AddComponent<UIButton>();
    try {
        button.Bind(target, "SoundBtnn");
        // Reached if Bind returns normally, since the exception is the expected way out.
        FAIL() << "bound an unknown operation";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "no operation named \"SoundBtnn\" on GameHUD");
    }
    EXPECT_FALSE(button.handler().bound());
}

TEST_F(UIButtonTest, ClickRunsTheBoundHandlerOnce) {
    Presses& target = scene.CreateObject("GameHUD").AddComponent<Presses>();
    UIButton& button = scene.CreateObject("SoundBtn").AddComponent<UIButton>();
    button.Bind(target, "Press");
    button.Click();
    EXPECT_EQ(target.count, 1);
}

TEST_F(UIButtonTest, CopyRunsTheCopiedTargetInsideItsTreeAndKeepsOutsideTargets) {
    Presses& outside = scene.CreateObject("GameHUD").AddComponent<Presses>();
    GameObject& cell = scene.CreateObject("Cell", &scene.templates());
    Presses& inside = cell.AddComponent<Presses>();
    GameObject& own = scene.CreateObject("OwnBtn", &cell);
    // Button and target both lie under Cell, so the copied button must reach the copy's own
    // Presses and leave this one at 0.
    own.AddComponent<UIButton>().Bind(inside, "Press");
    GameObject& hud = scene.CreateObject("HudBtn", &cell);
    // This target is outside the copied tree, so the original button and its copy share it.
    hud.AddComponent<UIButton>().Bind(outside, "Press");

    GameObject& copy = scene.Instantiate(cell);
    copy.Find("OwnBtn")->GetComponent<UIButton>()->Click();
    copy.Find("HudBtn")->GetComponent<UIButton>()->Click();
    EXPECT_EQ(copy.GetComponent<Presses>()->count, 1);
    EXPECT_EQ(inside.count, 0);
    EXPECT_EQ(outside.count, 1);
}

TEST_F(UIButtonTest, WhyNotTappableNamesTheFirstReason) {
    GameObject& object = scene.CreateObject("PlayBtn");
    UIButton& button = object.AddComponent<UIButton>();
    EXPECT_EQ(button.WhyNotTappable(), "it has no widget");
    Widget& area = object.AddComponent<Widget>();
    EXPECT_EQ(button.WhyNotTappable(), std::nullopt);
    // From here on no cause is undone: each new one joins those before it, and the answer changes
    // because the new cause is looked at earlier. Read from the bottom up, the tests give the
    // order of the checks, from inactive down to the button's own refusal.
    button.SetNotInteractable("no character is centred yet");
    EXPECT_EQ(button.WhyNotTappable(), "no character is centred yet");
    // A button that refuses taps for a reason of its own can still be touched.
    EXPECT_EQ(button.WhyNotTouchable(), std::nullopt);
    area.alpha = 0.0f;
    EXPECT_EQ(button.WhyNotTappable(), "it is transparent");
    object.transform().SetLocalScale(glm::vec3(0.0f));
    EXPECT_EQ(button.WhyNotTappable(), "it is scaled to nothing");
    area.SetEnabled(false);
    EXPECT_EQ(button.WhyNotTappable(), "it is hidden");
    button.SetEnabled(false);
    EXPECT_EQ(button.WhyNotTappable(), "it is disabled");
    object.SetActive(false);
    EXPECT_EQ(button.WhyNotTappable(), "it is inactive");
}
} // namespace
