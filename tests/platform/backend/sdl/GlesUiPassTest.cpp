/*
 * Draws lists of UI widgets through GlesRenderDevice and checks single pixels, draw counts or
 * whole pictures. UiQuadBuilder turns the items into quads, a bare RenderFrame carries them with
 * the font and icons, and the device renders them without a scene. Some tests compare two ways of
 * drawing the same list, which must agree in every pixel. The rest work from positions: a canvas
 * unit is a tenth of a pixel, counted from the middle of the screen.
 */
#include "platform/backend/sdl/GlesRenderDevice.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/UiCover.h"
#include "platform/render/UiQuadBuilder.h"
#include "platform/storage/PrefsStore.h"
#include "support/GameFontForTests.h"
#include "support/OffscreenGl.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {
// A 72 x 128 pixel screen, 9:16: ten canvas units to the pixel, the canvas origin in the
// middle. Pixels are read from the 72 x 72 square round the origin.
class GlesUiPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gl.made()) {
            GTEST_SKIP() << gl.why();
        }
        device = std::make_unique<GlesRenderDevice>();
    }

    // The rectangle is given as centre and size, so the sprite sits in the middle of the screen.
    // Tests that need another place or colour change the returned item.
    static UIDrawItem Sprite(const std::string& name, glm::vec2 size) {
        UIDrawItem item;
        item.kind = WidgetKind::Sprite;
        item.spriteName = name;
        item.rect = {{0, 0}, size};
        item.color = Color{1, 0, 0, 1};
        return item;
    }

    Image Draw(const std::vector<UIDrawItem>& items) {
        RenderFrame frame;
        frame.width = 72;
        frame.height = kHeight;
        frame.ui = builder.Build(items, 72, kHeight);
        // The frame keeps pointers, so the font and the icons must live until Render is done.
        frame.font = &GameFontForTests();
        frame.icons = &IconAtlas::BuiltIn();
        device->Render(frame);
        return device->ReadPixels();
    }

    static constexpr int kHeight = 128;
    // (128 - 72) / 2 = 28 rows are left over on either side of the square, so row 0 of the square
    // is row 28 of the image.
    static constexpr int kSquareBottom = (kHeight - 72) / 2;

    static const std::uint8_t* Pixel(const Image& image, int x, int y) {
        return image.Pixel(x, y + kSquareBottom);
    }
    static int Red(const Image& image, int x, int y) { return Pixel(image, x, y)[0]; }

    // Declared before the device so that the GL context outlives it.
    OffscreenGl gl{72, kHeight};
    Engine engine{PrefsStore::InMemory()};
    std::unique_ptr<GlesRenderDevice> device;
    UiQuadBuilder builder{GameFontForTests()};
};

TEST_F(GlesUiPassTest, RectangleCoversItsPixelsInItsColour) {
    Image image = Draw({Sprite("rect", {360, 360})});
    EXPECT_EQ(Red(image, 36, 36), 255);
    // 360 units are 36 pixels, which spans 18 to 54 round the centre at 36: pixel 19 is inside, 16
    // outside.
    EXPECT_EQ(Red(image, 19, 19), 255);
    EXPECT_EQ(Red(image, 16, 16), 0);
    EXPECT_EQ(device->drawCalls(), 1);
}

TEST_F(GlesUiPassTest, CircleLeavesTheCornersOfItsRectangleEmpty) {
    Image image = Draw({Sprite("circle", {360, 360})});
    EXPECT_EQ(Red(image, 36, 36), 255);
    // The radius is 18 pixels. This pixel is about 22 from the centre and so outside, while (36,
    // 20) is about 16 away and inside.
    EXPECT_EQ(Red(image, 20, 20), 0);
    EXPECT_EQ(Red(image, 36, 20), 255);
}

TEST_F(GlesUiPassTest, RoundedRectangleRoundsOnlyItsCorners) {
    // 60 pixels square from 6 to 66, corners rounded by 2.8 pixels.
    Image image = Draw({Sprite("rounded", {600, 600})});
    // Not exactly 0, because the smoothed edge may leave a little colour in the corner pixel.
    EXPECT_LT(Red(image, 6, 6), 64);
    EXPECT_EQ(Red(image, 36, 6), 255);
    EXPECT_EQ(Red(image, 6, 36), 255);
}

TEST_F(GlesUiPassTest, ClipHidesWhatLiesOutsideIt) {
    UIDrawItem item = Sprite("rect", {600, 600});
    // Centred at x -150 and 300 wide, the clip runs from -300 to 0, which is pixels 6 to 36. Pixel
    // 25 is kept and 46 is cut off.
    item.clip = UIRect{{-150, 0}, {300, 720}};
    Image image = Draw({item});
    EXPECT_EQ(Red(image, 25, 36), 255);
    EXPECT_EQ(Red(image, 46, 36), 0);
}

TEST_F(GlesUiPassTest, RadialFillShowsItsShareClockwiseFromTheTop) {
    UIDrawItem item = Sprite("rect", {600, 600});
    item.fillDirection = FillDirection::Radial360;
    item.fillAmount = 0.25f;
    Image image = Draw({item});
    // A quarter turn clockwise from the top fills the upper right only. The other two pixels are
    // in the upper left and the lower right.
    EXPECT_EQ(Red(image, 50, 20), 255);
    EXPECT_EQ(Red(image, 20, 20), 0);
    EXPECT_EQ(Red(image, 50, 50), 0);
}

TEST_F(GlesUiPassTest, LaterWidgetsDrawOverEarlierOnesAndAlphaBlends) {
    UIDrawItem under = Sprite("rect", {600, 600});
    UIDrawItem over = Sprite("rect", {600, 600});
    over.color = Color{0, 0, 1, 0.5f};
    Image image = Draw({under, over});
    const std::uint8_t* p = Pixel(image, 36, 36);
    // Half blue over full red leaves 255 * 0.5, about 128, of each.
    EXPECT_NEAR(p[0], 128, 2);
    EXPECT_NEAR(p[2], 128, 2);
}

// The circle between the two squares is drawn by another program than theirs.
TEST_F(GlesUiPassTest, WidgetsOfDifferentShapesStackInTheOrderGiven) {
    UIDrawItem under = Sprite("rect", {600, 600});
    UIDrawItem circle = Sprite("circle", {600, 600});
    circle.color = Color{0, 1, 0, 1};
    UIDrawItem over = Sprite("rect", {600, 600});
    over.color = Color{0, 0, 1, 0.5f};
    Image image = Draw({under, circle, over});
    const std::uint8_t* middle = Pixel(image, 36, 36);
    // The opaque circle hides the red square, then half blue goes over it: red 0, green and blue
    // about 128. Drawing both squares together to save a program change would break this.
    EXPECT_EQ(middle[0], 0);
    EXPECT_NEAR(middle[1], 128, 2);
    EXPECT_NEAR(middle[2], 128, 2);
    // Inside both squares, which start at pixel 6, but outside the circle, so red and blue blend
    // with no green.
    const std::uint8_t* corner = Pixel(image, 8, 8);
    EXPECT_NEAR(corner[0], 128, 2);
    EXPECT_EQ(corner[1], 0);
    EXPECT_NEAR(corner[2], 128, 2);
}

TEST_F(GlesUiPassTest, ApartWidgetsOfTwoShapesTakeADrawForEachShape) {
    std::vector<UIDrawItem> items;
    for (int i = 0; i < 4; ++i) {
        UIDrawItem item = Sprite(i % 2 == 0 ? "rect" : "circle", {100, 100});
        // The centres fall on pixels 9, 27, 45 and 63. Each widget is 10 pixels wide, so none
        // touch and their drawing order can't be seen.
        item.rect.center = {-270.0f + 180.0f * static_cast<float>(i), 0.0f};
        items.push_back(item);
    }
    Image image = Draw(items);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Red(image, 9 + 18 * i, 36), 255) << "widget " << i;
    }
    // The shapes alternate in the list, so two draws instead of four mean that widgets of one
    // shape were joined across the other.
    EXPECT_EQ(device->drawCalls(), 2);
}

// The first draws take the program for every shape while each shape's own is built, one a
// draw; every program gives each pixel the same colour.
TEST_F(GlesUiPassTest, EachShapesProgramDrawsWhatTheProgramForEveryShapeDrew) {
    UIDrawItem label;
    label.kind = WidgetKind::Label;
    label.text = "8";
    label.fontSize = 300.0f;
    label.rect = {{-150, 150}, {300, 300}};
    label.color = Color::White();
    UIDrawItem ringed = label;
    ringed.rect.center = {150, 150};
    ringed.outlineColor = Color{0, 0, 0.5f, 1};
    ringed.outlineWidth = 20.0f;
    // The red square lies under everything, so differences in edge smoothing or alpha show in the
    // blended result.
    std::vector<UIDrawItem> items = {Sprite("rect", {720, 720}), label, ringed};
    const std::vector<std::pair<std::string, glm::vec2>> shapes = {{"rounded", {-250, -100}},
                                                                   {"circle", {-80, -100}},
                                                                   {"gear", {80, -100}},
                                                                   {"rect", {250, -100}}};
    for (const auto& [name, centre] : shapes) {
        UIDrawItem shape = Sprite(name, {150, 150});
        shape.rect.center = centre;
        shape.color = Color{0.2f, 0.8f, 0.4f, 0.7f};
        items.push_back(shape);
        // A second copy, 18 pixels further along y, covers the radial fill for the same shape.
        shape.rect.center.y -= 180.0f;
        shape.fillDirection = FillDirection::Radial360;
        shape.fillAmount = 0.6f;
        items.push_back(shape);
    }
    const Image first = Draw(items);
    // Nine more draws give the separate programs time to take over one after another, and each
    // picture must equal the first byte for byte.
    for (int i = 1; i < 10; ++i) {
        EXPECT_EQ(Draw(items).rgba, first.rgba) << "draw " << i;
    }
}

// An opaque card covers a dim layer and what lies under it: they are drawn round the card
// only. A model of the UI's 3D layer, drawn last and out of sight, makes the frame draw every
// quad whole, which must give the same picture.
TEST_F(GlesUiPassTest, WhatACardCoversIsDrawnRoundItAndThePictureIsTheSame) {
    UIDrawItem under = Sprite("circle", {300, 300});
    UIDrawItem straddling = Sprite("rect", {200, 200});
    // Spans x 200 to 400 while the card ends at 302.5, so part of it is hidden and part stays
    // visible.
    straddling.rect.center = {300, 0};
    straddling.color = Color{0, 0, 1, 1};
    // 720 by 1280 units is the whole canvas.
    UIDrawItem dim = Sprite("rect", {720, 1280});
    dim.color = Color{0, 0, 0, 0.6f};
    // 605 units put the card's edges at pixels 5.75 and 66.25, within a pixel, where drawing round
    // the card could most easily leave a seam.
    UIDrawItem card = Sprite("rect", {605, 605});
    card.color = Color::White();
    UIDrawItem label;
    label.kind = WidgetKind::Label;
    label.text = "8";
    label.fontSize = 300.0f;
    label.rect = {{0, 0}, {300, 300}};
    label.color = Color{0, 0.5f, 0, 1};
    RenderFrame frame;
    frame.width = 72;
    frame.height = kHeight;
    frame.background = Color{0.5f, 0.5f, 0.5f, 1};
    frame.ui =
        builder.Build(std::vector<UIDrawItem>{under, straddling, dim, card, label}, 72, kHeight);
    frame.font = &GameFontForTests();
    frame.icons = &IconAtlas::BuiltIn();
    // Makes sure a cover is found; otherwise both pictures could be drawn the same way and the
    // comparison would prove nothing.
    ASSERT_TRUE(UiCover::Of(frame.ui));
    device->Render(frame);
    const Image covered = device->ReadPixels();

    RenderFrame::UiModel model;
    model.mesh = MeshLibrary::BuiltIn().Find("cube");
    ASSERT_NE(model.mesh, nullptr);
    // 5000 units is far outside the 720 wide canvas, so the cube changes no pixel.
    model.instance.model = glm::translate(glm::mat4(1.0f), glm::vec3(5000, 0, 0));
    // Set to the number of quads, which puts the model after all of them.
    model.uiBefore = frame.ui.size();
    frame.uiModels.push_back(model);
    GlesRenderDevice whole;
    whole.Render(frame);
    EXPECT_EQ(covered.rgba, whole.ReadPixels().rgba);
    // The blue square under a 0.6 black layer keeps 255 * 0.4 = 102.
    EXPECT_EQ(Pixel(covered, 70, 36)[2], 102) << "the dimmed blue beside the card";
}

TEST_F(GlesUiPassTest, IconsAndTextLeaveInkInsideTheirRectangle) {
    UIDrawItem label;
    label.kind = WidgetKind::Label;
    label.text = "88";
    label.fontSize = 400.0f;
    label.rect = {{0, 0}, {700, 500}};
    label.color = Color::White();
    // The gear is red and the text white, so the red channel counts ink for both.
    for (const UIDrawItem& item : {label, Sprite("gear", {600, 600})}) {
        Image image = Draw({item});
        int ink = 0;
        for (int y = 0; y < 72; ++y) {
            for (int x = 0; x < 72; ++x) {
                ink += Red(image, x, y) > 128 ? 1 : 0;
            }
        }
        // Of the 5184 pixels at least 300 must be inked and 300 left free, which rules out both an
        // empty picture and a filled rectangle.
        EXPECT_GT(ink, 300);
        EXPECT_LT(ink, 72 * 72 - 300);
    }
}
// White text on a white card reads only by its outline.
TEST_F(GlesUiPassTest, AnOutlineRingsTheGlyphsInItsColour) {
    UIDrawItem card = Sprite("rect", {720, 720});
    card.color = Color::White();
    UIDrawItem label;
    label.kind = WidgetKind::Label;
    label.text = "88";
    label.fontSize = 400.0f;
    label.rect = {{0, 0}, {700, 500}};
    label.color = Color::White();
    UIDrawItem ringed = label;
    ringed.outlineColor = Color{0, 0, 0.5f, 1};
    // 20 units make an outline 2 pixels wide.
    ringed.outlineWidth = 20.0f;
    // Card and text are white with red at 255, and the outline has red 0, so only outline pixels
    // fall below 64.
    const auto dark = [&](const Image& image) {
        int count = 0;
        for (int y = 0; y < 72; ++y) {
            for (int x = 0; x < 72; ++x) {
                count += Red(image, x, y) < 64 ? 1 : 0;
            }
        }
        return count;
    };

    // The control case: without an outline nothing dark appears, so the dark pixels counted below
    // come from the outline.
    EXPECT_EQ(dark(Draw({card, label})), 0);
    const Image image = Draw({card, ringed});
    EXPECT_GT(dark(image), 100);
    EXPECT_EQ(Red(image, 36, 36), 255) << "the middle of the glyphs keeps the text's colour";
}
} // namespace
