/*
 * Checks how particle bursts are played, some from pools of copies used in turn and some from a
 * single emitter that is restarted. Each test first runs frames of a TracedSession, because the
 * pools are still empty after one frame and must be filled after six. It then calls the handler
 * and reads either the trace's particle records or the emitters themselves.
 */
#include "fx/Particle_Handler.h"

#include "core/Player_Handler.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "support/TracedSession.h"

#include <gtest/gtest.h>
#include <string>

namespace {
class Particle_HandlerTest : public ::testing::Test {
protected:
    // Run at least one frame before calling this, as it dereferences the static instance.
    Particle_Handler& handler() { return *Particle_Handler::instance; }
    // Names come back in the order the bursts were played, which is what makes the rotation
    // visible.
    std::vector<std::string> PlayedNames() {
        std::vector<std::string> names;
        for (const nlohmann::json& r : game.Records("particle")) {
            names.push_back(r["name"].get<std::string>());
        }
        return names;
    }

    TracedSession game;
};

TEST_F(Particle_HandlerTest, APoolPlayedBeforeItIsFilledDoesNothing) {
    // After one frame the handler exists but its pools are empty. Both calls must return without
    // indexing an empty list and without leaving a record.
    game.RunFrames(1);
    ASSERT_TRUE(handler().perfectList.empty());
    handler().PlayPerfectParticle({0, 1, 12}, 3);
    handler().PlayBallSplashParticle();
    EXPECT_TRUE(game.Records("particle").empty());
}

TEST_F(Particle_HandlerTest, PoolsOfFiveAreUsedInRotationFromEntryOne) {
    game.RunFrames(6);
    ASSERT_EQ(handler().perfectList.size(), 5u);
    ASSERT_EQ(handler().splashList.size(), 5u);
    // Six calls on five copies bring entry 1 round twice, first with n = 0 and then with n = 5,
    // hence the 6 in the checks below.
    for (int i = 0; i < 6; ++i) {
        handler().PlayPerfectParticle({0, 1, 12}, i);
    }
    EXPECT_EQ(PlayedNames(),
              (std::vector<std::string>{"perfectList[1]", "perfectList[2]", "perfectList[3]",
                                        "perfectList[4]", "perfectList[0]", "perfectList[1]"}));
    // The sixth burst cleared what the first copy still showed and allows n + 1 particles.
    EXPECT_EQ(handler().perfectList[1]->maxParticles(), 6);
    EXPECT_EQ(handler().perfectList[1]->particles().size(), 6u);
    EXPECT_EQ(game.Records("particle").back()["max"], 6);
    EXPECT_EQ(handler().splashList[0]->gameObject().parent(),
              &Player_Handler::instance->gameObject());
}

TEST_F(Particle_HandlerTest, ATankBurstRestartsTheOneEmitterInTheNewColour) {
    game.RunFrames(6);
    handler().PlayColorParticle({0, 1, 20}, Color{1, 0, 0, 1});
    // These frames let the first burst age. Age 0 throughout, with a count of exactly burstCount,
    // then shows that none of its particles were left.
    game.RunFrames(2);
    handler().PlayColorParticle({0, 3, 30}, Color{0, 0, 1, 1});
    auto played = game.Records("particle");
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[1]["name"], "colorParticle");
    EXPECT_EQ(played[1]["pos"], nlohmann::json::parse("[0, 3, 30]"));
    EXPECT_EQ(played[1]["rgba"], nlohmann::json::parse("[0, 0, 1, 1]"));
    const ParticleSystem& emitter = *handler().colorParticle;
    EXPECT_EQ(emitter.particles().size(), static_cast<std::size_t>(emitter.look.burstCount));
    for (const ParticleSystem::Particle& p : emitter.particles()) {
        EXPECT_EQ(p.age, 0.0f);
    }
}

TEST_F(Particle_HandlerTest, BurstsNeverDrawFromTheSharedGenerator) {
    game.RunFrames(6);
    Random::InitState(7);
    handler().PlayPerfectParticle({0, 1, 12}, 8);
    handler().PlayColorParticle({0, 1, 12}, Color{1, 0, 0, 1});
    handler().PlayLevelClearParticle({0, 1, 12});
    game.RunFrames(3);
    // Seed 7 must still give its first value, the same as a fresh stream with that seed. A single
    // draw by any burst would have moved the shared sequence on.
    EXPECT_EQ(Random::NextBits(), RandomStream(7).NextBits());
}

TEST_F(Particle_HandlerTest, BurstsLiveOnGameTimeAndEnd) {
    game.RunFrames(6);
    handler().PlayDiamondParticle({0, 1, 12});
    const ParticleSystem& emitter = *handler().diamondParticle;
    ASSERT_TRUE(emitter.isPlaying());
    // The longest life in seconds is turned into frames at 60 a second. The cast rounds down, so
    // two more frames cover the lost fraction: a life of 0.99 gives 59 + 2 = 61.
    game.RunFrames(static_cast<int>(emitter.look.lifetimeMax * 60.0f) + 2);
    EXPECT_FALSE(emitter.isPlaying());
}
} // namespace
