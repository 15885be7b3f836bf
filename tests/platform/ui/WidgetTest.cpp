/*
 * Checks the values a widget works out from its own settings and from the objects above it:
 * visibility, final alpha, world rectangle and drawing order. The tests build small parent and
 * child trees, change a setting and read the result without stepping a frame. One test also reads
 * the trace that colour changes leave.
 */
#include "platform/ui/Widget.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIPanel.h"
#include "support/UiTestScene.h"

#include <functional>
#include <string>

namespace {
class WidgetTest : public UiTestScene {};

struct VisibilityCase {
    std::string scenario;
    std::function<void(GameObject& parent, Widget& widget)> change;
    bool visible;
};

// A zero in any one factor, on the widget or above it, is enough to hide it. Each row gets its own
// parent and widget, so a change made for one cannot reach the next.
TEST_F(WidgetTest, VisibleOnlyWhenLiveOpaqueAndScaledOnEveryAxis) {
    const VisibilityCase cases[] = {
        {"untouched", [](GameObject&, Widget&) {}, true},
        {"own object inactive", [](GameObject&, Widget& w) { w.gameObject().SetActive(false); },
         false},
        {"parent inactive", [](GameObject& p, Widget&) { p.SetActive(false); }, false},
        {"component disabled", [](GameObject&, Widget& w) { w.SetEnabled(false); }, false},
        {"alpha 0", [](GameObject&, Widget& w) { w.alpha = 0.0f; }, false},
        {"colour alpha 0",
         [](GameObject&, Widget& w) {
             w.SetColor({1, 1, 1, 0});
         },
         false},
        {"alpha 255 draws opaque", [](GameObject&, Widget& w) { w.alpha = 255.0f; }, true},
        {"panel above at alpha 0",
         [](GameObject& p, Widget&) { p.AddComponent<UIPanel>().alpha = 0.0f; }, false},
        {"x scale 0",
         [](GameObject&, Widget& w) {
             w.transform().SetLocalScale({0, 1, 1});
         },
         false},
        {"parent y scale 0",
         [](GameObject& p, Widget&) {
             p.transform().SetLocalScale({1, 0, 1});
         },
         false},
        {"z scale 0",
         [](GameObject&, Widget& w) {
             // Depth scale has no effect on a flat widget's size, yet zero there hides it as zero
             // on x or y does.
             w.transform().SetLocalScale({1, 1, 0});
         },
         false},
        {"negative scale",
         [](GameObject&, Widget& w) {
             // Mirrored is still visible: the scale is checked against zero, not for its sign.
             w.transform().SetLocalScale({-1, 1, 1});
         },
         true},
    };
    for (const VisibilityCase& c : cases) {
        GameObject& parent = scene.CreateObject("Parent");
        Widget& widget = scene.CreateObject("W", &parent).AddComponent<Widget>();
        c.change(parent, widget);
        EXPECT_EQ(widget.isVisible(), c.visible) << c.scenario;
    }
}

// The product here is 0.5 * 0.5 for the panels, 0.8 for the colour and 0.5 for the widget's own
// alpha, which makes 0.1.
TEST_F(WidgetTest, FinalAlphaMultipliesColourAlphaAndEveryPanelAbove) {
    GameObject& outer = scene.CreateObject("Outer");
    outer.AddComponent<UIPanel>().alpha = 0.5f;
    GameObject& inner = scene.CreateObject("Inner", &outer);
    inner.AddComponent<UIPanel>().alpha = 0.5f;
    Widget& widget = scene.CreateObject("W", &inner).AddComponent<Widget>();
    widget.SetColor({1, 1, 1, 0.8f});
    widget.alpha = 0.5f;
    EXPECT_FLOAT_EQ(widget.finalAlpha(), 0.1f);
}

// The parent's scale applies to the child's offset as well as its size: the centre is 100 + 2 * 10
// = 120 and 50 - 3 * 10 = 20, the size 40 * 2 = 80 by 20 * 3 = 60.
TEST_F(WidgetTest, WorldRectIsCentredOnTheWorldPositionAndScaledByTheWorldScale) {
    GameObject& parent = scene.CreateObject("Parent");
    parent.transform().SetLocalPosition({100, 50, 0});
    parent.transform().SetLocalScale({2, 3, 1});
    Widget& widget = scene.CreateObject("W", &parent).AddComponent<Widget>();
    widget.transform().SetLocalPosition({10, -10, 0});
    widget.width = 40;
    widget.height = 20;
    EXPECT_EQ(widget.worldRect(), (UIRect{{120, 20}, {80, 60}}));
}

// Of three colour calls only the middle one changes anything, so it alone leaves a record. Setting
// alpha is not a colour change and leaves none.
TEST_F(WidgetTest, ColourIsTracedOnlyWhenItChanges) {
    Widget& widget = scene.CreateObject("Bar").AddComponent<Widget>();
    widget.SetColor(Color::White());
    widget.SetColor({1, 0.5f, 0, 1});
    widget.SetColor({1, 0.5f, 0, 1});
    widget.alpha = 0.3f;
    auto records = Take("colour");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (nlohmann::json{{"name", "Bar"}, {"rgba", {1, 0.5, 0, 1}}}));
}

// A copy must take a fresh serial rather than its original's, or it would sort beneath Later,
// which was created before it.
TEST_F(WidgetTest, CopiesAreOrderedAfterEverythingCreatedBeforeThem) {
    GameObject& original = scene.CreateObject("Cell");
    Widget& first = original.AddComponent<Widget>();
    Widget& later = scene.CreateObject("Later").AddComponent<Widget>();
    Widget* copy = scene.Instantiate(original).GetComponent<Widget>();
    ASSERT_NE(copy, nullptr);
    EXPECT_LT(first.serial(), later.serial());
    EXPECT_LT(later.serial(), copy->serial());
}

// Creation order settles ties only; once depths differ the greater one wins, with -2 above -3. A
// widget never draws above itself, as a strict ordering for sorting needs.
TEST_F(WidgetTest, DrawsAboveByDepthThenByCreation) {
    Widget& first = scene.CreateObject("First").AddComponent<Widget>();
    Widget& second = scene.CreateObject("Second").AddComponent<Widget>();
    EXPECT_TRUE(second.DrawsAbove(first));
    EXPECT_FALSE(first.DrawsAbove(second));
    EXPECT_FALSE(first.DrawsAbove(first));
    first.depth = 1;
    EXPECT_TRUE(first.DrawsAbove(second));
    EXPECT_FALSE(second.DrawsAbove(first));
    second.depth = -3;
    first.depth = -2;
    EXPECT_TRUE(first.DrawsAbove(second));
}
} // namespace
