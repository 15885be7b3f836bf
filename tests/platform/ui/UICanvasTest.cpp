/*
 * Checks the canvas size chosen for a screen and the mapping between screen pixels and canvas
 * units. The canvas holds at least 720 by 1280 units and grows in one direction to match the
 * screen's aspect, so a portrait layout still fits. Pixels count from a corner, canvas units from
 * the centre, and one scale serves both axes.
 */
#include "platform/ui/UICanvas.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "support/RowName.h"
#include "support/UiTestScene.h"

#include <gtest/gtest.h>

namespace {
struct Fit {
    const char* name;
    int screenWidth;
    int screenHeight;
    glm::vec2 canvas;
};

void PrintTo(const Fit& r, std::ostream* out) {
    *out << RowName(r.name, r.screenWidth, "x", r.screenHeight);
}

class UICanvasFit : public ::testing::TestWithParam<Fit> {};

TEST_P(UICanvasFit, HoldsAWholePortraitAreaAndTakesTheScreensAspect) {
    const Fit f = GetParam();
    glm::vec2 size = UICanvas::SizeFor(f.screenWidth, f.screenHeight);
    EXPECT_FLOAT_EQ(size.x, f.canvas.x);
    EXPECT_FLOAT_EQ(size.y, f.canvas.y);
}

// Pixels per unit are the smaller of width / 720 and height / 1280. For 1536x2048 that is 1.6,
// from the height, giving 960 by 1280. A 0 by 0 screen gets a square canvas instead of a division
// by zero.
INSTANTIATE_TEST_SUITE_P(Screens, UICanvasFit,
                         ::testing::Values(Fit{"portrait", 1080, 1920, {720, 1280}},
                                           Fit{"tall", 1080, 2340, {720, 1560}},
                                           Fit{"tablet", 1536, 2048, {960, 1280}},
                                           Fit{"square", 800, 800, {1280, 1280}},
                                           Fit{"landscape", 960, 540, {2275.5555f, 1280}},
                                           Fit{"no screen yet", 0, 0, {1280, 1280}}),
                         ::testing::PrintToStringParamName());

class UICanvasTest : public UiTestScene {};

// A landscape screen widens the canvas instead of shrinking its height: a control placed for
// a portrait screen is touched where it is drawn, and the screen's edge is the canvas's.
TEST_F(UICanvasTest, LandscapeTouchesLandOnTheCanvasWhereTheControlIs) {
    engine.SetScreenSize(960, 540);
    UIRoot& root = scene.CreateObject("UIRoot").AddComponent<UIRoot>();
    GameObject& control = scene.CreateObject("SettingsBtn");
    control.transform().SetLocalPosition({-300.0f, 500.0f, 0.0f});
    control.AddComponent<Widget>();
    control.AddComponent<UIButton>();
    Step();

    float pixelsPerUnit = 540.0f / 1280.0f;
    // The pixel comes to about (353.4, 480.9).
    glm::vec2 pixel = glm::vec2(480.0f, 270.0f) + glm::vec2(-300.0f, 500.0f) * pixelsPerUnit;
    EXPECT_EQ(root.HitTest(pixel), control.GetComponent<UIButton>());
    // 60 pixels are about 142 units here, enough to leave the control.
    EXPECT_EQ(root.HitTest(pixel + glm::vec2(0.0f, -60.0f)), nullptr);
    EXPECT_FLOAT_EQ(UICanvas::ScreenToCanvas({960.0f, 540.0f}).x, UICanvas::width() * 0.5f);
    EXPECT_FLOAT_EQ(UICanvas::unitsPerPixel(), 1280.0f / 540.0f);
}
} // namespace
