/*
 * Builds small widget trees, collects them into a draw list and checks which items come out, in
 * what order and with what values. Items run from back to front, so an item's index is its place
 * in the drawing order. Collect is called straight after the widgets are set up; the focus test
 * alone steps the engine first, so that the key press can move the focus.
 */
#include "platform/ui/UIDrawList.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "support/UiTestScene.h"

#include <string>
#include <vector>

namespace {
class UIDrawListTest : public UiTestScene {
protected:
    template <class W> W& Add(const std::string& name, int depth, GameObject* parent = nullptr) {
        W& widget = scene.CreateObject(name, parent).AddComponent<W>();
        widget.depth = depth;
        return widget;
    }
    std::vector<std::string> Drawn() {
        std::vector<std::string> names;
        for (const UIDrawItem& item : UIDrawList::Collect(scene)) {
            // An item without a widget is the focus mark, which has no object to take a name from.
            names.push_back(item.widget != nullptr ? item.widget->gameObject().name() : "mark");
        }
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(UIDrawListTest, VisibleWidgetsComeBackToFrontByDepthThenCreation) {
    // The widgets are created out of depth order, so creation order alone cannot give the expected
    // list, and the two at depth 2 show how a tie is settled. The transparent sprite and the plain
    // Widget are left out.
    Add<UISprite>("Front", 5);
    Add<UILabel>("Back", -1);
    Add<UITexture>("MiddleFirst", 2);
    Add<UISprite>("MiddleLater", 2);
    Add<UISprite>("Hidden", 3).alpha = 0;
    Add<Widget>("HitArea", 4);
    EXPECT_EQ(Drawn(), (Names{"Back", "MiddleFirst", "MiddleLater", "Front"}));
}

TEST_F(UIDrawListTest, ClippedAwayWidgetsAreLeftOutAndPartlyClippedOnesCarryTheClip) {
    GameObject& view = scene.CreateObject("ScrollView");
    UIPanel& panel = view.AddComponent<UIPanel>();
    panel.clipping = true;
    // The window reaches from -100 to 100 in x. The widget at 120 still reaches into it, while the
    // one at 400 lies wholly outside.
    panel.clipSize = {200, 200};
    Add<UISprite>("Inside", 0, &view);
    Add<UISprite>("Edge", 0, &view).transform().SetLocalPosition({120, 0, 0});
    Add<UISprite>("Away", 0, &view).transform().SetLocalPosition({400, 0, 0});
    std::vector<UIDrawItem> items = UIDrawList::Collect(scene);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].widget->gameObject().name(), "Edge");
    // The clip is the panel's whole window, as centre and size, and not the part of the widget
    // that remains.
    EXPECT_EQ(items[1].clip, (UIRect{{0, 0}, {200, 200}}));
}

TEST_F(UIDrawListTest, AnItemCarriesWhatTheRendererNeeds) {
    GameObject& hud = scene.CreateObject("HUD");
    hud.AddComponent<UIPanel>().alpha = 0.5f;
    // Scale and panel alpha both carry down to the label: font size 30 * 2 = 60, centre 120 * 2 =
    // 240, size 200 x 50 to 400 x 100, and alpha 0.8 * 0.5 = 0.4.
    hud.transform().SetLocalScale({2, 2, 1});
    UILabel& label = Add<UILabel>("comboLabel", 1, &hud);
    label.transform().SetLocalPosition({0, 120, 0});
    label.transform().SetLocalEulerAngles({0, 0, 30});
    label.width = 200;
    label.height = 50;
    label.fontSize = 30;
    label.alignment = TextAlignment::Left;
    label.SetColor({1, 0, 0, 0.8f});
    label.SetText("Combo x 3");
    // Created after the label but at a lower depth, so it comes out as items[0].
    UISprite& bar = Add<UISprite>("progressionBar", 0, &hud);
    bar.iconSet = "hud";
    bar.SetSpriteName("bar");
    bar.SetFillAmount(0.4f);
    bar.fillDirection = FillDirection::Vertical;

    std::vector<UIDrawItem> items = UIDrawList::Collect(scene);
    ASSERT_EQ(items.size(), 2u);
    const UIDrawItem& sprite = items[0];
    EXPECT_EQ(sprite.kind, WidgetKind::Sprite);
    EXPECT_EQ(sprite.iconSet, "hud");
    EXPECT_EQ(sprite.spriteName, "bar");
    EXPECT_EQ(sprite.fillAmount, 0.4f);
    EXPECT_EQ(sprite.fillDirection, FillDirection::Vertical);
    const UIDrawItem& text = items[1];
    EXPECT_EQ(text.kind, WidgetKind::Label);
    EXPECT_EQ(text.text, "Combo x 3");
    EXPECT_EQ(text.fontSize, 60.0f);
    EXPECT_EQ(text.alignment, TextAlignment::Left);
    // The rectangle is scaled but not turned; the 30 degrees are carried by the angle alone.
    EXPECT_EQ(text.rect, (UIRect{{0, 240}, {400, 100}}));
    EXPECT_NEAR(text.angle, 30.0f, 1e-4f);
    EXPECT_EQ(text.color, (Color{1, 0, 0, 0.4f}));
    EXPECT_EQ(text.clip, std::nullopt);
}

// The control in focus shows it: a plate a little larger than it, just beneath it, above what
// lies under it; nothing marks a control out of focus.
TEST_F(UIDrawListTest, TheControlInFocusIsMarkedJustBeneathIt) {
    UIRoot& root = scene.CreateObject("UIRoot").AddComponent<UIRoot>();
    Add<UISprite>("Card", 1);
    UISprite& accept = Add<UISprite>("Accept", 2);
    accept.SetSpriteName("rounded");
    accept.transform().SetLocalPosition({-100, 50, 0});
    accept.gameObject().AddComponent<UIButton>();
    Add<UILabel>("AcceptLabel", 3, &accept.gameObject()).SetText("Accept");
    // Counted before the focus moves, so the mark must be the one item added.
    const std::size_t unfocused = UIDrawList::Collect(scene).size();

    // Accept has the one button in this scene, so Tab has no other control to land on.
    engine.keys().Down(Key::Tab);
    Step();
    ASSERT_EQ(root.focused(), &accept.gameObject());
    const std::vector<UIDrawItem> items = UIDrawList::Collect(scene);

    ASSERT_EQ(items.size(), unfocused + 1);
    // Card at depth 1 comes first, then the mark, then Accept at 2 and its label at 3.
    const UIDrawItem& mark = items[1];
    EXPECT_EQ(mark.widget, nullptr);
    EXPECT_EQ(mark.spriteName, "rounded");
    EXPECT_EQ(mark.rect.center, glm::vec2(-100, 50));
    // The margin is added on both sides, so it counts twice in width and in height.
    EXPECT_EQ(mark.rect.size, accept.worldRect().size + 2.0f * UIDrawList::kFocusMargin);
    EXPECT_EQ(items[0].widget->gameObject().name(), "Card");
    EXPECT_EQ(items[2].widget, &accept);
}
} // namespace
