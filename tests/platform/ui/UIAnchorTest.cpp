/*
 * Checks that an anchored node is held at its distance from the top or bottom of the screen once
 * the engine has been stepped. The expected heights follow from screens that are 720 units wide
 * with y = 0 in the middle, so a taller screen moves the edges further out. The later tests change
 * the screen, a parent, the distance or the node between steps and read the node after the next
 * one.
 */
#include "platform/ui/UIAnchor.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "support/RowName.h"
#include "support/UiTestScene.h"

#include <gtest/gtest.h>

namespace {
// The last field is the expected world height. A 1080 x 2340 screen is 720 * 2340 / 1080 = 1560
// units high, so its top is at 780, and a distance of 80 gives 700.
struct Placement {
    int screenWidth;
    int screenHeight;
    UIAnchor::Edge edge;
    float distance;
    float y;
};

void PrintTo(const Placement& r, std::ostream* out) {
    *out << RowName(r.screenWidth, "x", r.screenHeight,
                    r.edge == UIAnchor::Edge::Top ? "top" : "bottom", r.distance);
}

class UIAnchorPlacement : public UiTestScene, public ::testing::WithParamInterface<Placement> {};

TEST_P(UIAnchorPlacement, KeepsTheDistanceFromItsEdgeWhateverTheAspect) {
    const Placement p = GetParam();
    engine.SetScreenSize(p.screenWidth, p.screenHeight);
    GameObject& parent = scene.CreateObject("Bar");
    // The raised parent shows that the distance counts in world space: to stand at 560 the node
    // needs a local y of 523.
    parent.transform().SetLocalPosition({0.0f, 37.0f, 0.0f});
    GameObject& node = scene.CreateObject("Score", &parent);
    node.transform().SetLocalPosition({-120.0f, 0.0f, 0.0f});
    UIAnchor& anchor = node.AddComponent<UIAnchor>();
    anchor.edge = p.edge;
    anchor.distance = p.distance;

    Step();

    EXPECT_FLOAT_EQ(node.transform().position().y, p.y);
    EXPECT_FLOAT_EQ(node.transform().position().x, -120.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, UIAnchorPlacement,
                         ::testing::Values(Placement{1080, 1920, UIAnchor::Edge::Top, 80, 560},
                                           Placement{1080, 2340, UIAnchor::Edge::Top, 80, 700},
                                           Placement{1080, 1920, UIAnchor::Edge::Bottom, 100, -540},
                                           Placement{1080, 2340, UIAnchor::Edge::Bottom, 100, -680},
                                           Placement{540, 960, UIAnchor::Edge::Top, 0, 640}),
                         ::testing::PrintToStringParamName());

class UIAnchorTest : public UiTestScene {};

TEST_F(UIAnchorTest, FollowsAResizeAndTheControlIsTouchedWhereItNowIs) {
    UIRoot& root = scene.CreateObject("UIRoot").AddComponent<UIRoot>();
    GameObject& control = scene.CreateObject("SettingsBtn");
    control.AddComponent<Widget>();
    control.AddComponent<UIButton>();
    // The edge is left at its default, which the result below shows to be the top: 780 - 100 =
    // 680.
    control.AddComponent<UIAnchor>().distance = 100.0f;
    Step();

    engine.SetScreenSize(1080, 2340);
    Step();

    EXPECT_FLOAT_EQ(control.transform().position().y, 680.0f);
    // The point is in pixels, with y counted from the bottom. At 1.5 pixels to a unit, 100 units
    // are 150 pixels, so it falls on the control's centre.
    EXPECT_EQ(root.HitTest({540.0f, 2340.0f - 150.0f}), control.GetComponent<UIButton>());
}

// Once in place it stays put for free, but is put back after anything moves it or its
// distance changes.
TEST_F(UIAnchorTest, IsPutBackAfterItsNodeMovesOrItsDistanceChanges) {
    GameObject& bar = scene.CreateObject("Bar");
    GameObject& node = scene.CreateObject("Score", &bar);
    UIAnchor& anchor = node.AddComponent<UIAnchor>();
    anchor.distance = 80.0f;
    Step(3);
    EXPECT_FLOAT_EQ(node.transform().position().y, 560.0f);
    // This carries the node down to 530 without touching its own local position, so the anchor has
    // to notice a move of the parent too.
    bar.transform().SetLocalPosition({0.0f, -30.0f, 0.0f});
    Step();
    EXPECT_FLOAT_EQ(node.transform().position().y, 560.0f);
    anchor.distance = 100.0f;
    Step();
    EXPECT_FLOAT_EQ(node.transform().position().y, 540.0f);
    // The anchor must correct y and leave the new x alone. Under the lowered bar, a world height
    // of 540 is a local y of 570.
    node.transform().SetLocalPosition({5.0f, 0.0f, 0.0f});
    Step();
    EXPECT_FLOAT_EQ(node.transform().position().y, 540.0f);
    EXPECT_FLOAT_EQ(node.transform().position().x, 5.0f);
}
} // namespace
