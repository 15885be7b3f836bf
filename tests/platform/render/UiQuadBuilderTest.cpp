/*
 * Builds lists of widget draw items by hand, runs them through a UiQuadBuilder for a fixed 1080 x
 * 1920 screen, and checks the vertices that come out. Sprite and Label make the items, the
 * fixture's Build turns them into vertices, and Low and High reduce a range of vertices to its
 * bounding corners in pixels. Four consecutive vertices make one quad, so the tests find the n-th
 * quad at index 4n. Expected positions are written as the canvas origin in pixels plus or minus an
 * offset already multiplied by 1.5.
 */
#include "platform/render/UiQuadBuilder.h"

#include "platform/engine/Engine.h"
#include "platform/storage/PrefsStore.h"
#include "support/GameFontForTests.h"
#include "support/TraceRecords.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {
// The rectangle is given as centre and size, not as two corners, so a centre of {} puts the sprite
// in the middle of the screen. Fill, angle and clip keep their defaults, and tests that need them
// set them on the returned item.
UIDrawItem Sprite(const std::string& name, glm::vec2 center, glm::vec2 size) {
    UIDrawItem item;
    item.kind = WidgetKind::Sprite;
    item.spriteName = name;
    item.iconSet = "ui";
    item.rect = {center, size};
    item.color = Color{1, 0, 0, 1};
    return item;
}

// The 400 x 100 unit rectangle is centred on the canvas and spans 600 pixels, from 540 - 300 to
// 540 + 300. The alignment tests measure against those two edges.
UIDrawItem Label(const std::string& text, TextAlignment alignment) {
    UIDrawItem item;
    item.kind = WidgetKind::Label;
    item.text = text;
    item.fontSize = 40.0f;
    item.alignment = alignment;
    item.rect = {{0, 0}, {400, 100}};
    item.color = Color::White();
    return item;
}

// Starts above any real pixel so that the first vertex replaces it. The range must lie inside the
// vector, and a count of 0 gives back the 1e9 start value.
glm::vec2 Low(const std::vector<UiVertex>& v, std::size_t first, std::size_t count) {
    glm::vec2 low(1e9f);
    for (std::size_t i = first; i < first + count; ++i) {
        low = glm::min(low, v[i].position);
    }
    return low;
}

glm::vec2 High(const std::vector<UiVertex>& v, std::size_t first, std::size_t count) {
    glm::vec2 high(-1e9f);
    for (std::size_t i = first; i < first + count; ++i) {
        high = glm::max(high, v[i].position);
    }
    return high;
}

// A 1080 x 1920 screen: 1.5 pixels per canvas unit, the canvas origin at (540, 960).
class UiQuadBuilderTest : public ::testing::Test {
protected:
    // Passes on the builder's reference without copying the vertices, so the tests finish reading
    // one result before they ask for the next, or copy out the vertex they want to keep.
    const std::vector<UiVertex>& Build(const std::vector<UIDrawItem>& items) {
        return builder.Build(items, 1080, 1920);
    }

    // The engine keeps its preferences in memory, so a test leaves nothing on disk. The log lines
    // of the builder are read back through this engine's trace.
    Engine engine{PrefsStore::InMemory()};
    UiQuadBuilder builder{GameFontForTests()};
};

// The centre (100, -200) lands at (690, 660) in pixels and the size 80 x 40 becomes 120 x 60, so
// the quad runs from (630, 630) to (750, 690). The shape carries the half size, 60 and 30, and a
// corner radius of 0.
TEST_F(UiQuadBuilderTest, SpriteCoversItsRectangleInScreenPixels) {
    const auto& v = Build({Sprite("rect", {100, -200}, {80, 40})});
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(Low(v, 0, 4), glm::vec2(540 + 90, 960 - 330));
    EXPECT_EQ(High(v, 0, 4), glm::vec2(540 + 210, 960 - 270));
    EXPECT_EQ(v[0].shape, glm::vec4(UiVertex::Solid, 60, 30, 0));
    EXPECT_EQ(v[0].color, glm::vec4(1, 0, 0, 1));
}

TEST_F(UiQuadBuilderTest, ShapesAndIconsPickTheirWayOfDrawing) {
    const auto& v = Build({Sprite("rounded", {}, {360, 26}), Sprite("circle", {}, {80, 80}),
                           Sprite("gear", {}, {60, 60})});
    ASSERT_EQ(v.size(), 12u);
    EXPECT_EQ(v[0].shape.x, UiVertex::Rounded);
    // The bar of 360 x 26 units is 39 pixels tall, and half of that shorter side, 19.5, is the
    // radius that makes its ends fully round.
    EXPECT_FLOAT_EQ(v[0].shape.w, 19.5f);
    EXPECT_EQ(v[4].shape.x, UiVertex::Ellipse);
    EXPECT_EQ(v[8].shape.x, UiVertex::Icon);
    const IconAtlas::Cell& gear = *IconAtlas::BuiltIn().Find("gear");
    EXPECT_EQ(Low(v, 8, 4), glm::vec2(540 - 45, 960 - 45));
    // The icon's top row is drawn at the top of the quad.
    for (std::size_t i = 8; i < 12; ++i) {
        // Local y points up while the atlas row coordinate grows downwards, so corners above the
        // centre must take uvMin.y. With the two swapped the icon would be drawn upside down.
        EXPECT_EQ(v[i].uv.y, v[i].local.y > 0 ? gear.uvMin.y : gear.uvMax.y);
    }
}

TEST_F(UiQuadBuilderTest, HorizontalAndVerticalFillsCutTheQuad) {
    // Low and high are the corners expected for a quarter fill. The bar is 300 x 60 pixels, so a
    // horizontal fill keeps 75 pixels at the left and a vertical one 15 pixels at the bottom;
    // inverting keeps the same amount at the opposite end.
    const struct {
        FillDirection direction;
        bool invert;
        glm::vec2 low;
        glm::vec2 high;
    } cases[] = {
        {FillDirection::Horizontal, false, {540 - 150, 960 - 30}, {540 - 75, 960 + 30}},
        {FillDirection::Horizontal, true, {540 + 75, 960 - 30}, {540 + 150, 960 + 30}},
        {FillDirection::Vertical, false, {540 - 150, 960 - 30}, {540 + 150, 960 - 15}},
        {FillDirection::Vertical, true, {540 - 150, 960 + 15}, {540 + 150, 960 + 30}},
    };
    for (const auto& c : cases) {
        UIDrawItem bar = Sprite("rounded", {}, {200, 40});
        bar.fillAmount = 0.25f;
        bar.fillDirection = c.direction;
        bar.invertFill = c.invert;
        const auto& v = Build({bar});
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(Low(v, 0, 4), c.low);
        EXPECT_EQ(High(v, 0, 4), c.high);
        // The shape stays measured on the whole bar, so only the cut edge is straight.
        EXPECT_EQ(v[0].shape.y, 150.0f);
    }
}

// The empty sprite comes first and the radial one second, so exactly four vertices show that the
// empty one left no quad behind. The radial sprite keeps its full 15 x 15 pixels, and its fill
// amount travels in extra.x instead of cutting the quad.
TEST_F(UiQuadBuilderTest, EmptyFillDrawsNothingAndRadialFillIsLeftToTheShader) {
    UIDrawItem empty = Sprite("rect", {}, {10, 10});
    empty.fillAmount = 0.0f;
    UIDrawItem radial = Sprite("circle", {}, {10, 10});
    radial.fillAmount = 0.3f;
    radial.fillDirection = FillDirection::Radial360;
    const auto& v = Build({empty, radial});
    ASSERT_EQ(v.size(), 4u);
    EXPECT_FLOAT_EQ(v[0].extra.x, 0.3f);
    EXPECT_EQ(High(v, 0, 4) - Low(v, 0, 4), glm::vec2(15, 15));
}

// A quarter turn swaps the sides: 150 x 30 pixels becomes 30 x 150. The comparison allows a small
// tolerance because the rotated corners go through sine and cosine.
TEST_F(UiQuadBuilderTest, TurnedWidgetTurnsItsCorners) {
    UIDrawItem item = Sprite("rect", {}, {100, 20});
    item.angle = 90.0f;
    const auto& v = Build({item});
    glm::vec2 size = High(v, 0, 4) - Low(v, 0, 4);
    EXPECT_NEAR(size.x, 30.0f, 1e-3f);
    EXPECT_NEAR(size.y, 150.0f, 1e-3f);
}

// The clip is stored as left, bottom, right, top. Its centre at y 100 is 150 pixels above the
// middle and its half height is 30, which gives 960 + 120 to 960 + 180.
TEST_F(UiQuadBuilderTest, ClipRectangleIsCarriedInPixels) {
    UIDrawItem item = Sprite("rect", {}, {100, 100});
    item.clip = UIRect{{0, 100}, {200, 40}};
    const auto& v = Build({item});
    EXPECT_EQ(v[0].clip, glm::vec4(540 - 150, 960 + 120, 540 + 150, 960 + 180));
}

// The text has four characters but the space makes no quad, so three glyphs give 12 vertices. The
// tolerances of a few pixels are there because the edges of glyph quads need not fall exactly on
// the edge or the middle of the rectangle.
TEST_F(UiQuadBuilderTest, LabelIsOneQuadPerVisibleGlyphPlacedByAlignment) {
    const auto& centred = Build({Label("AB C", TextAlignment::Center)});
    ASSERT_EQ(centred.size(), 12u);
    float left = Low(centred, 0, 12).x - 540;
    float right = High(centred, 0, 12).x - 540;
    EXPECT_NEAR(left, -right, 6.0f);
    EXPECT_EQ(centred[0].shape.x, UiVertex::Text);
    EXPECT_GT(centred[0].extra.z, 0.0f);
    // Vertically the capitals sit about the middle of the rectangle.
    EXPECT_NEAR((Low(centred, 0, 12).y + High(centred, 0, 12).y) / 2, 960.0f, 12.0f);

    // Glyphs stand upright: the top of each quad samples the top row of its glyph.
    for (std::size_t i = 0; i < centred.size(); ++i) {
        const UiVertex& v = centred[i];
        // Picks the corner diagonally across in the same quad, which relies on the corners going
        // round the quad in order. For i = 5 this is 4 + (1 + 2) % 4 = 7.
        const UiVertex& opposite = centred[i - i % 4 + (i % 4 + 2) % 4];
        EXPECT_EQ(v.position.y > opposite.position.y, v.uv.y < opposite.uv.y);
    }

    const auto& leftAligned = Build({Label("AB C", TextAlignment::Left)});
    EXPECT_NEAR(Low(leftAligned, 0, 12).x, 540 - 300, 8.0f);
    const auto& rightAligned = Build({Label("AB C", TextAlignment::Right)});
    EXPECT_NEAR(High(rightAligned, 0, 12).x, 540 + 300, 8.0f);
}

// A width of 2 units becomes 3 pixels and passes unchanged. A width of 50 units would be 75
// pixels, but it is capped at 0.8 of the reach of the distances, about 5.33 pixels.
TEST_F(UiQuadBuilderTest, AnOutlineIsCarriedInPixelsAndNeverPastWhereTheGlyphsDistancesEnd) {
    UIDrawItem plain = Label("Go", TextAlignment::Center);
    UIDrawItem ringed = plain;
    ringed.outlineColor = Color{0.1f, 0.1f, 0.2f, 0.8f};
    ringed.outlineWidth = 2.0f;
    UIDrawItem wide = ringed;
    wide.outlineWidth = 50.0f;

    EXPECT_EQ(Build({plain})[0].extra.w, 0.0f);
    // Copies the vertex out of the result, so it no longer depends on the builder when the wide
    // label is built further down.
    const UiVertex v = Build({ringed})[0];
    EXPECT_FLOAT_EQ(v.extra.w, 3.0f);
    EXPECT_EQ(v.outline, glm::vec4(0.1f, 0.1f, 0.2f, 0.8f));
    // 40 units at 1.5 pixels: 60 pixels tall, the distances reaching 60 * 4 / 36 beyond.
    EXPECT_FLOAT_EQ(Build({wide})[0].extra.w, 0.8f * 60.0f * 4.0f / 36.0f);
}

TEST_F(UiQuadBuilderTest, BiggerFontGivesProportionallyWiderText) {
    UIDrawItem small = Label("Best : 12", TextAlignment::Left);
    UIDrawItem big = small;
    big.fontSize = 80.0f;
    const auto& a = Build({small});
    // The width is taken before the second Build, while the first result is still the current one.
    float smallWidth = High(a, 0, a.size()).x - Low(a, 0, a.size()).x;
    const auto& b = Build({big});
    float bigWidth = High(b, 0, b.size()).x - Low(b, 0, b.size()).x;
    EXPECT_NEAR(bigWidth / smallWidth, 2.0f, 0.1f);
}

// Builds the same two unknown images twice and expects two log records in all, one for the missing
// sprite and one for the missing texture. A builder that logged at each Build would leave four.
TEST_F(UiQuadBuilderTest, UnknownImageIsSkippedWithOneLogLine) {
    std::ostringstream trace;
    engine.trace().SetOutput(&trace);
    UIDrawItem texture;
    texture.kind = WidgetKind::Texture;
    texture.textureName = "poster";
    texture.rect = {{0, 0}, {10, 10}};
    Build({Sprite("unicorn", {}, {10, 10}), texture});
    const auto& v = Build({Sprite("unicorn", {}, {10, 10}), texture});
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(TraceRecords(trace.str(), "log").size(), 2u);
}
} // namespace
