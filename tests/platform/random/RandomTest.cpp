/*
 * Checks that the shared random generator repeats itself for a given seed and that its ranges keep
 * to their ends. Tests seed it with InitState, then draw through Range or NextBits and compare. A
 * draw moves the one shared state on, so the order of calls decides the results. Integer ranges
 * leave out their upper end, while float ranges allow it.
 */
#include "platform/random/Random.h"

#include "platform/engine/Engine.h"
#include "platform/storage/PrefsStore.h"
#include "support/RowName.h"

#include <array>
#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <vector>

namespace {
// The shared generator is the running engine's.
class RandomTest : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so each starts with its own engine.
    Engine engine_{PrefsStore::InMemory()};
};

// Seeding first makes the result independent of earlier draws, so two calls can stand in one
// comparison in either order. Afterwards the generator is left count draws past the seed.
std::vector<int> Draws(std::uint32_t seed, int a, int b, int count) {
    Random::InitState(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(Random::Range(a, b));
    }
    return draws;
}

TEST_F(RandomTest, ASeedAlwaysGivesTheSameDraws) {
    EXPECT_EQ(Draws(12, 0, 1000, 50), Draws(12, 0, 1000, 50));
    EXPECT_NE(Draws(12, 0, 1000, 50), Draws(13, 0, 1000, 50));
}

TEST_F(RandomTest, ReseedingRestartsTheSequenceWhateverWasDrawnBefore) {
    std::vector<int> fresh = Draws(5, 0, 100, 10);
    // An extra draw of another type moves the state on, which the new seed must undo.
    Random::Range(0.0f, 1.0f);
    EXPECT_EQ(Draws(5, 0, 100, 10), fresh);
}

// Pinned so that the track of a level can never change without this test noticing.
// A session draws the same whatever the sessions before it in the process drew.
TEST(RandomEngineTest, EveryEngineStartsItsGeneratorFromTheSameState) {
    std::vector<std::vector<std::uint32_t>> firstDraws;
    for (std::uint32_t run = 0; run < 2; ++run) {
        // Each engine is gone before the next is built. The test uses no fixture, which would keep
        // another engine alive meanwhile.
        Engine engine(PrefsStore::InMemory());
        firstDraws.push_back({Random::NextBits(), Random::NextBits()});
        // Different seeds leave a different state behind in each run, so anything carried over
        // would show in the next engine's first draws.
        Random::InitState(99 + run);
        Random::NextBits();
    }
    EXPECT_EQ(firstDraws[0], firstDraws[1]);
}

TEST_F(RandomTest, SeedOneGivesTheGoldenSequence) {
    Random::InitState(1);
    std::array<std::uint32_t, 4> bits{};
    for (std::uint32_t& b : bits) {
        b = Random::NextBits();
    }
    EXPECT_EQ(bits,
              (std::array<std::uint32_t, 4>{3019024837u, 2235257962u, 3699730019u, 4210650266u}));
    // These draws go on from the four above without a new seed, and the floats below go on from
    // these, so moving or adding a draw changes the expected numbers.
    std::array<int, 6> ints{};
    for (int& i : ints) {
        i = Random::Range(0, 10);
    }
    EXPECT_EQ(ints, (std::array<int, 6>{8, 2, 7, 5, 0, 6}));
    std::array<float, 4> reals{};
    for (float& r : reals) {
        r = Random::Range(-1.0f, 1.0f);
    }
    EXPECT_EQ(reals, (std::array<float, 4>{-0.6466506719589233f, 0.22661949694156647f,
                                           0.7588223814964294f, 0.8476801514625549f}));
}

struct IntCase {
    int a;
    int b;
};

std::ostream& operator<<(std::ostream& out, const IntCase& c) {
    return out << "[" << c.a << ", " << c.b << ")";
}

class RandomIntTest : public RandomTest, public ::testing::WithParamInterface<IntCase> {};

TEST_P(RandomIntTest, IntegersLieInTheHalfOpenRangeAndReachBothEnds) {
    Random::InitState(7);
    auto [a, b] = GetParam();
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) {
        int v = Random::Range(a, b);
        ASSERT_GE(v, a);
        ASSERT_LT(v, b);
        ++seen[v];
    }
    // Subtracting as long long avoids overflow for INT_MIN to INT_MAX. The int subtractions inside
    // are reached only for widths of up to 10.
    if (static_cast<long long>(b) - a <= 10) {
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(b - a));
        for (auto [value, count] : seen) {
            // Each value must come up more than half as often as an even spread would give: for 1
            // to 8, 4000 / 7 / 2 is 285.
            EXPECT_GT(count, 4000 / (b - a) / 2) << value;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntTest,
                         ::testing::Values(IntCase{0, 1}, IntCase{0, 2}, IntCase{1, 8},
                                           IntCase{-5, 5}, IntCase{-3, -1},
                                           IntCase{INT_MIN, INT_MAX}, IntCase{0, INT_MAX}),
                         [](const auto& row) {
                             const auto& p = row.param;
                             return RowName("from", p.a, "to", p.b);
                         });

TEST_F(RandomTest, AnEmptyOrReversedIntegerRangeGivesItsStartWithoutDrawing) {
    Random::InitState(3);
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(9, 2), 9);
    // Braces fix the order of the two draws. They match the first two after seed 3, so the empty
    // and the reversed range used none.
    std::vector<int> after = {Random::Range(0, 1000), Random::Range(0, 1000)};
    EXPECT_EQ(after, Draws(3, 0, 1000, 2));
}

TEST_F(RandomTest, RealsLieInTheClosedRangeAndSpreadOverIt) {
    Random::InitState(11);
    // Starting beyond the opposite ends lets the first draw replace both.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 4000; ++i) {
        float v = Random::Range(0.2f, 0.8f);
        ASSERT_GE(v, 0.2f);
        ASSERT_LE(v, 0.8f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // A stretch of 0.01 is a sixtieth of the range, so about 66 of 4000 even draws fall into it at
    // each end.
    EXPECT_LT(low, 0.21f);
    EXPECT_GT(high, 0.79f);
    EXPECT_EQ(Random::Range(3.5f, 3.5f), 3.5f);
}
} // namespace
