/*
 * Checks a quick test of whether a box can take a shadow from the casters at hand. A ShadowReach
 * is made from the casters and a unit vector towards the light, then asked about one world box at
 * a time; WorldBox turns a mesh's local box into such a box. The table covers the light from
 * above, slanted and level.
 */
#include "platform/render/ShadowReach.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {
struct ReachCase {
    std::string name;
    ShadowReach::Box box;
    // Points from the scene towards the light and may have any length, as the test normalises it.
    glm::vec3 from;
    bool reaches;
};

void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.name;
}

// A caster whose foot is at (0, 1, 0), its shadow half a unit round.
const std::vector<RenderFrame::Shadow> kCaster = {{{0.0f, 1.0f, 0.0f}, 0.5f}};
const glm::vec3 kFromAbove(0.0f, 1.0f, 0.0f);
// Ahead of the caster: a surface a unit lower takes the shadow 0.55 further along z.
const glm::vec3 kAhead(0.0f, 1.0f, -0.55f);

class ShadowReachTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ShadowReachTest, ABoxTakesAShadowOnlyWhereTheShaderCouldDrawIt) {
    const ReachCase& c = GetParam();
    EXPECT_EQ(ShadowReach(kCaster, glm::normalize(c.from)).Reaches(c.box), c.reaches);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShadowReachTest,
    ::testing::Values(
        ReachCase{"TheTileUnderTheFoot", {{-1, 0, -1}, {1, 1, 1}}, kFromAbove, true},
        ReachCase{"ATileBesideItsRim", {{0.52f, 0, -1}, {2, 1, 1}}, kFromAbove, true},
        ReachCase{"ATileWellAside", {{0.7f, 0, -1}, {2, 1, 1}}, kFromAbove, false},
        ReachCase{
            "ATileLessThanHalfARadiusAbove", {{-1, 1.2f, -1}, {1, 1.5f, 1}}, kFromAbove, true},
        ReachCase{"ATileHigherStill", {{-1, 1.4f, -1}, {1, 1.5f, 1}}, kFromAbove, false},
        ReachCase{"ALowTileWhereTheShadowSlidesTo", {{-1, -9, 5}, {1, -8, 6}}, kAhead, true},
        ReachCase{"ALowTileUnderTheFoot", {{-1, -9, -1}, {1, -8, 1}}, kAhead, false},
        ReachCase{"ATileSpanningTheSlide", {{-1, -9, 1}, {1, 1, 2}}, kAhead, true},
        ReachCase{"AnyTileUnderALevelLight", {{50, -9, 50}, {51, -8, 51}}, {1, 0, 0}, true}),
    [](const ::testing::TestParamInfo<ReachCase>& row) { return row.param.name; });

TEST(ShadowReachBoxTest, AWorldBoxHoldsTheTurnedScaledAndMovedCorners) {
    const ShadowReach::Box local{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    // The calls multiply from the right, so a corner is scaled first, then turned, then moved.
    glm::mat4 model = glm::translate(glm::mat4(1.0f), {3, 1, -2});
    model = glm::rotate(model, glm::radians(45.0f), {0, 1, 0});
    model = glm::scale(model, {2, 1, 1});
    const ShadowReach::Box world = ShadowReach::WorldBox(local, model);
    for (float x : {-0.5f, 0.5f}) {
        for (float y : {-0.5f, 0.5f}) {
            for (float z : {-0.5f, 0.5f}) {
                const glm::vec3 corner(model * glm::vec4(x, y, z, 1.0f));
                EXPECT_TRUE(glm::all(glm::lessThanEqual(world.low, corner + 1e-5f)));
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(world.high, corner - 1e-5f)));
            }
        }
    }
    // The box is 2 by 1 when scaled; turned by 45 degrees it spans (2 + 1) / sqrt(2), about 2.12,
    // which is 1.5 * sqrt(2). This keeps the box tight as well as large enough.
    EXPECT_NEAR(world.high.x - world.low.x, 1.5f * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(world.high.y - world.low.y, 1.0f, 1e-5f);
}
} // namespace
