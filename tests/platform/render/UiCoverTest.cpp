/*
 * Checks which part of the screen a UI box is certain to hide. Each row describes quads in pixels,
 * Quads turns them into the vertices the UI would draw, and UiCover::Of returns the largest
 * rectangle painted whole by one opaque, upright box, along with that box's first vertex. Rows
 * without a rectangle must give no cover.
 */
#include "platform/render/UiCover.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {
// A box quad over a pixel rectangle, as the UI's builder makes one.
struct CoverQuad {
    // The rows fill these fields by position, so their order here must not change without changing
    // the table.
    glm::vec2 low;
    glm::vec2 high;
    float radius = 0.0f;
    float alpha = 1.0f;
    int mode = UiVertex::Rounded;
    float fill = 1.0f;
    // Left, bottom, right and top limits; the huge defaults cut nothing off.
    glm::vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};
    // Turns the quad's corners a little, as a turned widget's are.
    bool turned = false;
};

struct CoverCase {
    std::string name;
    std::vector<CoverQuad> quads;
    // Corner x and y, then width and height; empty where no cover is expected.
    std::optional<glm::ivec4> pixels;
    std::size_t firstVertex = 0;
};

void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<UiVertex> Quads(const std::vector<CoverQuad>& quads) {
    std::vector<UiVertex> vertices;
    for (const CoverQuad& quad : quads) {
        const glm::vec2 centre = 0.5f * (quad.low + quad.high);
        const glm::vec2 half = 0.5f * (quad.high - quad.low);
        // The corners go round the quad from its low corner and are measured from the centre, as
        // the vertex's local position is.
        const glm::vec2 corners[4] = {-half, {half.x, -half.y}, half, {-half.x, half.y}};
        for (glm::vec2 local : corners) {
            UiVertex v{};
            v.local = local;
            // For a half size of (100, 50) the low corner shifts by (5, -10), so the edges no
            // longer run along the pixel rows. The local position stays unturned.
            v.position =
                centre + local +
                (quad.turned ? glm::vec2(-0.1f * local.y, 0.1f * local.x) : glm::vec2(0.0f));
            v.color = glm::vec4(1, 1, 1, quad.alpha);
            // The shape packs the mode, the half width, the half height and the corner radius.
            v.shape = glm::vec4(static_cast<float>(quad.mode), half, quad.radius);
            v.clip = quad.clip;
            v.extra = glm::vec4(quad.fill, 0, 0, 0);
            vertices.push_back(v);
        }
    }
    return vertices;
}

class UiCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(UiCoverTest, TheCoverIsWhereAnOpaqueBoxPaintsEveryPixelWhole) {
    const CoverCase& c = GetParam();
    const std::optional<UiCover> cover = UiCover::Of(Quads(c.quads));
    // Stops on a mismatch, so the expected pixels are not read where a row has none.
    ASSERT_EQ(cover.has_value(), c.pixels.has_value());
    if (cover) {
        // From 100 to 300 the inset gives 101.5 to 298.5, and whole pixels inside that run from
        // 102 to 298, so 196 wide. A radius of 20 moves both ends in further: 122 to 278, so 156.
        // A box 2.5 high has its inset edges crossed, which leaves no cover.
        EXPECT_EQ(cover->pixels, *c.pixels);
        // Each quad has four vertices, so when the second of three boxes is the largest, its first
        // vertex is 4.
        EXPECT_EQ(cover->firstVertex, c.firstVertex);
    }
}

// A box from (100, 100) to (300, 200): its cover keeps a pixel and a half inside its edges.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiCoverTest,
    ::testing::Values(
        CoverCase{"APlainRectangle",
                  {{{100, 100}, {300, 200}, 0, 1, UiVertex::Solid}},
                  glm::ivec4(102, 102, 196, 96)},
        CoverCase{"ARoundedOneKeepsClearOfItsCorners",
                  {{{100, 100}, {300, 200}, 20}},
                  glm::ivec4(122, 122, 156, 56)},
        CoverCase{"AClipCutsIt",
                  {{{100, 100}, {300, 200}, 0, 1, UiVertex::Rounded, 1, {0, 0, 200, 1e9f}}},
                  glm::ivec4(102, 102, 96, 96)},
        CoverCase{"TheLargestBoxOfTheFrame",
                  {{{0, 0}, {50, 50}}, {{100, 100}, {300, 200}}, {{400, 400}, {450, 450}}},
                  glm::ivec4(102, 102, 196, 96),
                  4},
        CoverCase{"NotATranslucentBox", {{{100, 100}, {300, 200}, 0, 0.99f}}, std::nullopt},
        CoverCase{
            "NotAnEllipse", {{{100, 100}, {300, 200}, 0, 1, UiVertex::Ellipse}}, std::nullopt},
        CoverCase{"NotText", {{{100, 100}, {300, 200}, 0, 1, UiVertex::Text}}, std::nullopt},
        CoverCase{"NotARadiallyFilledBox",
                  {{{100, 100}, {300, 200}, 0, 1, UiVertex::Rounded, 0.5f}},
                  std::nullopt},
        CoverCase{"NotATurnedBox",
                  {{{100, 100},
                    {300, 200},
                    0,
                    1,
                    UiVertex::Rounded,
                    1,
                    {-1e9f, -1e9f, 1e9f, 1e9f},
                    true}},
                  std::nullopt},
        CoverCase{"NotABoxThinnerThanItsEdges", {{{100, 100}, {300, 102.5f}}}, std::nullopt}),
    [](const ::testing::TestParamInfo<CoverCase>& row) { return row.param.name; });
} // namespace
