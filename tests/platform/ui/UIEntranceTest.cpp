#include "platform/ui/UIEntrance.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "support/Presses.h"
#include "support/UiTestScene.h"

#include <string>

namespace {
// A box that comes up by itself over a control that fills the screen, as the rating box comes
// up over the menu's play area. Frames last 0.02 s, so the delays below are whole frames.
class UIEntranceTest : public UiTestScene {
protected:
    static constexpr float kFrame = 0.02f;

    UIEntranceTest()
        : root(scene.CreateObject("UIRoot").AddComponent<UIRoot>()), box(scene.CreateObject("Box")),
          entrance(box.AddComponent<UIEntrance>()), panel(box.AddComponent<UIPanel>()) {
        Control("PlayBtn", scene.CreateObject("Menu"), {4000, 4000}, 0);
        Control("YesBtn", box, {300, 100}, 5);
        box.SetActive(false);
        Frames(1);
    }

    void Control(const std::string& name, GameObject& parent, glm::vec2 size, int depth) {
        GameObject& object = scene.CreateObject(name, &parent);
        Widget& area = object.AddComponent<Widget>();
        area.width = size.x;
        area.height = size.y;
        area.depth = depth;
        Presses& presses = object.AddComponent<Presses>();
        presses.log = &clicks;
        object.AddComponent<UIButton>().Bind(presses, "Press");
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(kFrame);
        }
    }

    // Shows the box at the time of the frame just stepped, as a delayed call or a landing
    // would; the frames after it count from its showing.
    void ShowBox() { box.SetActive(true); }

    // A finger that goes down on the box's control `frames` frames after it showed and comes
    // up two frames later.
    void TapAfter(int frames) {
        Frames(frames - 1);
        engine.input().Down(0, Pixel({0, 0}));
        Frames(1);
        engine.input().Up(0);
        Frames(2);
    }

    UIButton& Yes() { return *box.Find("YesBtn")->GetComponent<UIButton>(); }

    UIRoot& root;
    GameObject& box;
    UIEntrance& entrance;
    UIPanel& panel;
    std::vector<std::string> clicks;
};

using Clicks = std::vector<std::string>;

TEST_F(UIEntranceTest, EachShowingGrowsAndFadesInWithinAQuarterSecond) {
    for (int showing = 0; showing < 2; ++showing) {
        box.SetActive(true);
        EXPECT_EQ(panel.alpha, 0.25f);
        EXPECT_FLOAT_EQ(box.transform().localScale().x, 0.9f);
        float lastAlpha = panel.alpha;
        for (int frame = 0; frame < 12; ++frame) {
            Frames(1);
            EXPECT_GE(panel.alpha, lastAlpha);
            lastAlpha = panel.alpha;
        }
        EXPECT_EQ(panel.alpha, 1.0f);
        EXPECT_EQ(box.transform().localScale(), glm::vec3(1.0f));
        box.SetActive(false);
        Frames(1);
    }
}

TEST_F(UIEntranceTest, HiddenBeforeItsEntranceEndsItShowsWholeNextTime) {
    box.SetActive(true);
    Frames(3);
    box.SetActive(false);
    EXPECT_EQ(box.transform().localScale(), glm::vec3(1.0f));
    box.SetActive(true);
    Frames(12);
    EXPECT_EQ(box.transform().localScale(), glm::vec3(1.0f));
}

struct GuardCase {
    double seconds;
    bool answers;
};

TEST_F(UIEntranceTest, ATouchBeginningWithinTheGuardDoesNothingAndDoesNotFallThrough) {
    const GuardCase cases[] = {{0.02, false}, {0.1, false}, {0.34, false}, {0.36, true}};
    for (const GuardCase& c : cases) {
        clicks.clear();
        ShowBox();
        TapAfter(static_cast<int>(c.seconds / kFrame + 0.5));
        EXPECT_EQ(clicks, c.answers ? Clicks{"YesBtn"} : Clicks{}) << c.seconds;
        EXPECT_EQ(root.lastHit(), box.Find("YesBtn")) << c.seconds;
        box.SetActive(false);
        Frames(1);
    }
}

TEST_F(UIEntranceTest, AScriptedTapWithinTheGuardIsRefusedSayingHowLongIsLeft) {
    ShowBox();
    Frames(5);
    EXPECT_EQ(Yes().WhyNotTappable(), "it has just come up and takes taps in 0.25 s");
    EXPECT_FALSE(root.Tap(*box.Find("YesBtn")));
    Frames(12);
    EXPECT_EQ(Yes().WhyNotTappable(), "it has just come up and takes taps in 0.01 s");
    Frames(1);
    EXPECT_EQ(Yes().WhyNotTappable(), std::nullopt);
    EXPECT_TRUE(root.Tap(*box.Find("YesBtn")));
    EXPECT_EQ(clicks, Clicks{"YesBtn"});
}

TEST_F(UIEntranceTest, ABoxThePlayerOpenedShowsWholeAndAnswersAtOnce) {
    box.SetActive(true);
    entrance.ShownByPlayer();
    EXPECT_EQ(panel.alpha, 1.0f);
    EXPECT_EQ(box.transform().localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(root.Tap(*box.Find("YesBtn")));
    clicks.clear();
    TapAfter(1);
    EXPECT_EQ(clicks, Clicks{"YesBtn"});
}
} // namespace
