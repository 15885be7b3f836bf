/*
 * Plans the drawing order of overlapping quads that belong to different programs and compares it
 * with orders worked out by hand. Each case lists quads with a program key, Corners turns them
 * into the vertices that UiRuns::Plan reads, and the test then checks the planned order and the
 * runs it is divided into. A quad may be pulled forward into an earlier run of its own key only if
 * it touches nothing it passes on the way. Touching is judged on the part of the quad left after
 * clipping.
 */
#include "platform/render/UiRuns.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {
// A quad of a program (its key) over a pixel rectangle, clipped or not.
struct RunsQuad {
    // Chooses the run a quad can join; only quads with equal keys share one.
    int key;
    glm::vec2 low;
    glm::vec2 high;
    // Low x, low y, high x, high y. The default is so wide that it cuts nothing, and a low beyond
    // its high leaves the quad with no visible area.
    glm::vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};
};

struct RunsCase {
    std::string name;
    std::vector<RunsQuad> quads;
    // Indices into quads in the order they are to be drawn, so {0, 2, 1} means the third quad is
    // drawn before the second.
    std::vector<std::size_t> order;
    std::vector<int> runKeys;
};

// GoogleTest finds this by its name and argument types and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const RunsCase& c, std::ostream* os) {
    *os << c.name;
}

// Writes four vertices per quad in the order of the list, so quad n owns vertices 4n to 4n + 3 and
// lines up with the n-th key. Only position and clip are filled in; the other members stay zero.
std::vector<UiVertex> Corners(const std::vector<RunsQuad>& quads) {
    std::vector<UiVertex> vertices;
    for (const RunsQuad& quad : quads) {
        for (glm::vec2 corner : {quad.low, glm::vec2(quad.high.x, quad.low.y), quad.high,
                                 glm::vec2(quad.low.x, quad.high.y)}) {
            UiVertex vertex{};
            vertex.position = corner;
            vertex.clip = quad.clip;
            vertices.push_back(vertex);
        }
    }
    return vertices;
}

class UiRunsTest : public ::testing::TestWithParam<RunsCase> {};

TEST_P(UiRunsTest, QuadsMoveAheadOnlyOfQuadsTheyCannotTouch) {
    const RunsCase& c = GetParam();
    std::vector<int> keys;
    for (const RunsQuad& quad : c.quads) {
        keys.push_back(quad.key);
    }
    UiRuns runs;
    runs.Plan(Corners(c.quads), keys);

    EXPECT_EQ(runs.order(), c.order);
    std::vector<int> runKeys;
    std::size_t counted = 0;
    for (const UiRuns::Run& run : runs.runs()) {
        runKeys.push_back(run.key);
        // A run stores only its key and count, so its quads are found by adding up the counts
        // before it. With order {0, 2, 1, 3} and two runs of two, the first covers quads 0 and 2
        // and the second starts at position 2 with quads 1 and 3.
        for (std::size_t i = counted; i < counted + run.count; ++i) {
            EXPECT_EQ(keys[runs.order()[i]], run.key) << "quad " << runs.order()[i];
        }
        counted += run.count;
    }
    EXPECT_EQ(runKeys, c.runKeys);
    // The counts must add up to the number of quads, otherwise some of the planned order would
    // belong to no run.
    EXPECT_EQ(counted, c.quads.size());
}

// Key 0 and key 1 are two programs; the quads are 10 pixels square unless said otherwise.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiRunsTest,
    ::testing::Values(
        RunsCase{"OneProgramIsOneRunInTheOrderGiven",
                 {{0, {0, 0}, {10, 10}}, {0, {5, 5}, {15, 15}}, {0, {40, 0}, {50, 10}}},
                 {0, 1, 2},
                 {0}},
        RunsCase{"ApartProgramsGatherIntoARunEach",
                 {{0, {0, 0}, {10, 10}},
                  {1, {20, 0}, {30, 10}},
                  {0, {40, 0}, {50, 10}},
                  {1, {60, 0}, {70, 10}}},
                 {0, 2, 1, 3},
                 {0, 1}},
        RunsCase{"StackedProgramsKeepTheirOrder",
                 {{0, {0, 0}, {100, 100}}, {1, {10, 10}, {20, 20}}, {0, {15, 15}, {30, 30}}},
                 {0, 1, 2},
                 {0, 1, 0}},
        RunsCase{"AQuadJoinsAnEarlierRunPastQuadsItMisses",
                 {{0, {0, 0}, {100, 100}}, {1, {200, 0}, {210, 10}}, {0, {50, 50}, {60, 60}}},
                 {0, 2, 1},
                 {0, 1}},
        RunsCase{"AQuadStaysBehindTheLastRunItOverlaps",
                 {{0, {0, 0}, {10, 10}},
                  {1, {100, 0}, {110, 10}},
                  {1, {0, 0}, {10, 10}},
                  {0, {100, 0}, {110, 10}}},
                 {0, 1, 2, 3},
                 {0, 1, 0}},
        RunsCase{"QuadsThatShareAnEdgeKeepTheirOrder",
                 {{0, {0, 0}, {10, 10}}, {1, {10, 0}, {20, 10}}, {0, {20, 0}, {30, 10}}},
                 {0, 1, 2},
                 {0, 1, 0}},
        RunsCase{"ClipsThatKeepQuadsApartLetThemGather",
                 {{0, {0, 0}, {100, 10}, {0, 0, 40, 10}},
                  {1, {0, 0}, {100, 10}, {60, 0, 100, 10}},
                  {0, {0, 0}, {100, 10}, {0, 0, 40, 10}}},
                 {0, 2, 1},
                 {0, 1}},
        RunsCase{
            "AQuadClippedToNothingGoesWithTheFirstRunOfItsProgram",
            {{0, {0, 0}, {10, 10}}, {1, {0, 0}, {10, 10}}, {0, {0, 0}, {10, 10}, {50, 50, 40, 40}}},
            {0, 2, 1},
            {0, 1}}),
    [](const ::testing::TestParamInfo<RunsCase>& row) { return row.param.name; });
} // namespace
