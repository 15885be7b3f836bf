/*
 * Checks the clip rectangle a panel yields in world space, alone and nested, including scrolling,
 * where node and clip offset move by opposite amounts.
 */
#include "platform/ui/UIPanel.h"

#include "platform/scene/GameObject.h"
#include "support/UiTestScene.h"

namespace {
class UIPanelTest : public UiTestScene {};

TEST_F(UIPanelTest, ScrollingTheNodeAgainstTheClipOffsetKeepsTheClipRectOnScreen) {
    GameObject& parent = scene.CreateObject("UIRoot3D");
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& view = scene.CreateObject("ScrollView", &parent);
    view.transform().SetLocalPosition({10, 20, 0});
    UIPanel& panel = view.AddComponent<UIPanel>();
    panel.clipping = true;
    panel.clipCenter = {5, 0};
    panel.clipSize = {100, 50};
    const UIRect before = panel.worldClipRect();
    // Parent scale 2 applies to node position plus clip centre: (10 + 5) * 2 = 30, 20 * 2 = 40,
    // and size 100x50 becomes 200x100.
    EXPECT_EQ(before, (UIRect{{30, 40}, {200, 100}}));
    view.transform().SetLocalPosition({10 - 180, 20, 0});
    panel.clipOffset = {180, 0};
    EXPECT_EQ(panel.worldClipRect(), before);
}

TEST_F(UIPanelTest, NestedClipsIntersectAndDisabledPanelsDoNotCount) {
    GameObject& outer = scene.CreateObject("Outer");
    UIPanel& outerPanel = outer.AddComponent<UIPanel>();
    outerPanel.clipping = true;
    outerPanel.clipSize = {200, 200};
    GameObject& inner = scene.CreateObject("Inner", &outer);
    UIPanel& innerPanel = inner.AddComponent<UIPanel>();
    innerPanel.clipping = true;
    innerPanel.clipCenter = {100, 0};
    innerPanel.clipSize = {100, 400};
    GameObject& cell = scene.CreateObject("Cell", &inner);
    // In x the outer clip spans -100 to 100 and the inner 50 to 150, leaving 50 to 100: centre 75,
    // width 50. In y the outer height of 200 is the smaller.
    EXPECT_EQ(UIPanel::ClipAbove(cell), (UIRect{{75, 0}, {50, 200}}));
    outerPanel.SetEnabled(false);
    EXPECT_EQ(UIPanel::ClipAbove(cell), innerPanel.worldClipRect());
    innerPanel.clipping = false;
    EXPECT_EQ(UIPanel::ClipAbove(cell), std::nullopt);
    // Find still returns a panel that does not clip; clipping matters to ClipAbove alone.
    EXPECT_EQ(UIPanel::Find(cell), &innerPanel);
}
} // namespace
