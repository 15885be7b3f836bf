/*
 * Builds small widget trees and checks the flat list that Collect makes of them for drawing. The
 * list decides three things: which widgets appear, in what order, and what resolved values each
 * item carries. Position, size, font size and alpha come out with the parents' scale and panel
 * alpha already applied, so the tests compare them with hand-computed world values.
 */
#include "platform/ui/UIDrawList.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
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
            names.push_back(item.widget->gameObject().name());
        }
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(UIDrawListTest, VisibleWidgetsComeBackToFrontByDepthThenCreation) {
    Add<UISprite>("Front", 5);
    Add<UILabel>("Back", -1);
    Add<UITexture>("MiddleFirst", 2);
    Add<UISprite>("MiddleLater", 2);
    Add<UISprite>("Hidden", 3).alpha = 0;
    // A plain Widget takes part in layout but has nothing to draw, so it is missing from the list
    // although it is visible.
    Add<Widget>("HitArea", 4);
    EXPECT_EQ(Drawn(), (Names{"Back", "MiddleFirst", "MiddleLater", "Front"}));
}

TEST_F(UIDrawListTest, ClippedAwayWidgetsAreLeftOutAndPartlyClippedOnesCarryTheClip) {
    GameObject& view = scene.CreateObject("ScrollView");
    UIPanel& panel = view.AddComponent<UIPanel>();
    panel.clipping = true;
    panel.clipSize = {200, 200};
    Add<UISprite>("Inside", 0, &view);
    // The clip ends at 100 and this centre lies at 120, so the sprite is kept because part of its
    // width reaches back inside. The one at 400 does not reach it.
    Add<UISprite>("Edge", 0, &view).transform().SetLocalPosition({120, 0, 0});
    Add<UISprite>("Away", 0, &view).transform().SetLocalPosition({400, 0, 0});
    std::vector<UIDrawItem> items = UIDrawList::Collect(scene);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].widget->gameObject().name(), "Edge");
    // The item carries the panel's whole clip rect, not its overlap with the widget.
    EXPECT_EQ(items[1].clip, (UIRect{{0, 0}, {200, 200}}));
}

TEST_F(UIDrawListTest, AnItemCarriesWhatTheRendererNeeds) {
    GameObject& hud = scene.CreateObject("HUD");
    hud.AddComponent<UIPanel>().alpha = 0.5f;
    // The scale of 2 doubles the label's offset, size and font below; this panel does not clip, so
    // the items have no clip.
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
    UISprite& bar = Add<UISprite>("progressionBar", 0, &hud);
    bar.iconSet = "hud";
    bar.SetSpriteName("bar");
    bar.SetFillAmount(0.4f);
    bar.fillDirection = FillDirection::Vertical;

    std::vector<UIDrawItem> items = UIDrawList::Collect(scene);
    ASSERT_EQ(items.size(), 2u);
    // The bar was created after the label but comes first, because depth 0 lies behind depth 1.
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
    // The y position is 120 * 2 = 240 and the size 200x50 becomes 400x100. The rect is the
    // unrotated one; the 30 degrees travel separately in angle.
    EXPECT_EQ(text.rect, (UIRect{{0, 240}, {400, 100}}));
    EXPECT_NEAR(text.angle, 30.0f, 1e-4f);
    // Colour alpha 0.8 times panel alpha 0.5 gives 0.4.
    EXPECT_EQ(text.color, (Color{1, 0, 0, 0.4f}));
    EXPECT_EQ(text.clip, std::nullopt);
}
} // namespace
