/*
 * Checks that a sprite's fill amount and sprite name are stored as expected and traced when they
 * really change, and that a name unknown to a registered icon set is reported through the log.
 */
#include "platform/ui/UISprite.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIRoot.h"
#include "support/UiTestScene.h"

#include <limits>
#include <string>
#include <vector>

namespace {
class UISpriteTest : public UiTestScene {};

struct FillCase {
    std::string scenario;
    std::vector<float> values;
    float kept;
    std::vector<double> traced;
};

// The comparison is made after clamping, starting from a full bar. So -0.2 then -1 gives one
// record of 0, as the second clamps to the value already held, while 0.5 then 1.7 gives 0.5 and 1.
// The value 0.1 must be traced as 0.1 and not as the longer decimal that the float widens to.
TEST_F(UISpriteTest, FillIsClampedAndTracedWhenTheClampedValueChanges) {
    const FillCase cases[] = {
        {"a fraction", {0.25f}, 0.25f, {0.25}},
        {"full again is no change", {1.0f}, 1.0f, {}},
        {"above 1 clamps to full", {0.5f, 1.7f}, 1.0f, {0.5, 1}},
        {"below 0 clamps to empty", {-0.2f, -1.0f}, 0.0f, {0}},
        {"not a number empties", {std::numeric_limits<float>::quiet_NaN()}, 0.0f, {0}},
        {"a tenth prints short", {0.1f}, 0.1f, {0.1}},
    };
    for (const FillCase& c : cases) {
        UISprite& bar = scene.CreateObject("progressionBar").AddComponent<UISprite>();
        for (float value : c.values) {
            bar.SetFillAmount(value);
        }
        std::vector<nlohmann::json> expected;
        for (double value : c.traced) {
            expected.push_back({{"name", "progressionBar"}, {"value", value}});
        }
        EXPECT_EQ(Take("fill"), expected) << c.scenario;
        EXPECT_EQ(bar.fillAmount(), c.kept) << c.scenario;
    }
}

TEST_F(UISpriteTest, SpriteNameIsTracedWhenItChanges) {
    UISprite& icon = scene.CreateObject("darkModeSprite").AddComponent<UISprite>();
    icon.SetSpriteName("sun");
    icon.SetSpriteName("sun");
    icon.SetSpriteName("night");
    EXPECT_EQ(Take("sprite"),
              (std::vector<nlohmann::json>{{{"name", "darkModeSprite"}, {"value", "sun"}},
                                           {{"name", "darkModeSprite"}, {"value", "night"}}}));
}
TEST_F(UISpriteTest, ANameMissingFromARegisteredIconSetIsKeptAndLogged) {
    UIRoot& root = scene.CreateObject("UIRoot").AddComponent<UIRoot>();
    root.iconSets().Register("hud", {"sun", "night"});
    UISprite& icon = scene.CreateObject("darkModeSprite").AddComponent<UISprite>();
    // Set before an icon set is chosen, so this name is not checked and logs nothing.
    icon.SetSpriteName("moon");
    icon.iconSet = "hud";
    icon.SetSpriteName("night");
    // The name is missing from the set but is stored all the same; the error is a log line and not
    // a refusal.
    icon.SetSpriteName("mooon");
    EXPECT_EQ(icon.spriteName(), "mooon");
    const std::vector<nlohmann::json> logged = {
        {{"text", "error: icon set hud has no sprite mooon for darkModeSprite"}}};
    EXPECT_EQ(Take("log"), logged);
}
} // namespace
