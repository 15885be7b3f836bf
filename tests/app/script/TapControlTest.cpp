#include "script/TapControl.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "support/Presses.h"
#include "support/UiTestScene.h"

#include <string>

namespace {
class TapControlTest : public UiTestScene {
protected:
    GameObject& Control(const std::string& name) {
        GameObject& object = scene.CreateObject(name);
        object.AddComponent<Widget>();
        object.AddComponent<UIButton>().Bind(handler, "Press");
        return object;
    }

    Presses& handler = scene.CreateObject("GameHUD").AddComponent<Presses>();
};

TEST_F(TapControlTest, TapsTheTappableControlOfThatName) {
    UIRoot& root = scene.CreateObject("UIRoot").AddComponent<UIRoot>();
    // The inactive twin is created first, so a lookup that stopped at the first matching name
    // would refuse the tap.
    GameObject& hidden = Control("BackBtn");
    hidden.SetActive(false);
    GameObject& shown = Control("BackBtn");
    EXPECT_EQ(TapControl(engine, "BackBtn"), std::nullopt);
    EXPECT_EQ(handler.count, 1);
    EXPECT_EQ(root.lastHit(), &shown);
}

struct FailureCase {
    std::string scenario;
    std::string name;
    std::string message;
};

TEST_F(TapControlTest, SaysWhyNothingOfThatNameCanBeTapped) {
    scene.CreateObject("UIRoot").AddComponent<UIRoot>();
    Control("PlayBtn").SetActive(false);
    Control("SoundBtn").transform().SetLocalScale({0, 0, 0});
    // A box's template lies idle while its copy is up and holding its taps.
    Control("YesBtn").SetActive(false);
    Control("YesBtn").GetComponent<UIButton>()->HoldUntil(0.5, "it has just come up");
    scene.CreateObject("Game_Manager");
    const FailureCase cases[] = {
        {"inactive control", "PlayBtn", "cannot tap PlayBtn: it is inactive"},
        {"collapsed control", "SoundBtn", "cannot tap SoundBtn: it is scaled to nothing"},
        {"held control beside an idle one", "YesBtn",
         "cannot tap YesBtn: it has just come up and takes taps in 0.50 s"},
        {"no control", "Game_Manager", "cannot tap Game_Manager: it is not a control"},
        {"nothing", "NoSuchBtn", "cannot tap NoSuchBtn: no such visible control"},
    };
    for (const FailureCase& c : cases) {
        EXPECT_EQ(TapControl(engine, c.name), c.message) << c.scenario;
    }
    EXPECT_EQ(handler.count, 0);
}

TEST_F(TapControlTest, RefusesWithoutAUiRoot) {
    // This control is otherwise tappable, so the missing root is the sole reason to refuse.
    Control("PlayBtn");
    EXPECT_EQ(TapControl(engine, "PlayBtn"), "cannot tap PlayBtn: the scene has no UI root");
    EXPECT_EQ(handler.count, 0);
}
} // namespace
