/*
 * Runs a tile's dip frame by frame on an in-memory engine and compares its height with the easing
 * curve worked out by hand. Each row gives a number of 1/60 s frames after DownEffect() and the y
 * expected then; x and z must stay exactly as set.
 */
#include "level/TileDownEffect.h"

#include "platform/engine/Engine.h"
#include "platform/storage/PrefsStore.h"
#include "support/RowName.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct DipCase {
    int frames;
    float y;
};

void PrintTo(const DipCase& r, std::ostream* out) {
    *out << RowName(r.frames, "frames");
}

class Dip : public ::testing::TestWithParam<DipCase> {};

// Down by 0.1 at 1.5 per second out-sine (1/15 s), then up by 0.1 at 1 per second in-sine.
TEST_P(Dip, SinksATenthAndComesBack) {
    const DipCase c = GetParam();
    Engine engine(PrefsStore::InMemory());
    GameObject& tile = engine.scene().CreateObject("Tile");
    tile.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    TileDownEffect& effect = tile.AddComponent<TileDownEffect>();
    // One frame passes before the effect starts, so a row's count covers only frames after
    // DownEffect().
    engine.Step(kFrame);
    effect.DownEffect();
    for (int i = 0; i < c.frames; ++i) {
        engine.Step(kFrame);
    }
    const glm::vec3 p = tile.transform().localPosition();
    EXPECT_NEAR(p.y, c.y, 1e-4f);
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.z, 3.0f);
}

const float kPi = std::numbers::pi_v<float>;

// Sinking takes 4 frames and rising 6, so rows 2 and 7 are the midpoints, both about 1.929; 30
// checks that the tile stays at rest.
INSTANTIATE_TEST_SUITE_P(Frames, Dip,
                         ::testing::Values(DipCase{2, 2.0f - 0.1f * std::sin(kPi / 4.0f)},
                                           DipCase{4, 1.9f},
                                           DipCase{7, 1.9f + 0.1f * (1.0f - std::cos(kPi / 4.0f))},
                                           DipCase{10, 2.0f}, DipCase{30, 2.0f}),
                         ::testing::PrintToStringParamName());
} // namespace
