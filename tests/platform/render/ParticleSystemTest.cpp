/*
 * Checks that an emitter's bursts behave alike whether or not the engine is drawn, and whether
 * they come first or after an idle spell. Play starts a burst, and stepping the engine moves and
 * ages its particles. An undrawn engine writes the same trace but keeps no particles.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PrefsStore.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {
struct Bursts {
    std::string trace;
    std::size_t live = 0;
};

// Three bursts from one emitter, a few frames apart, in an engine that is drawn or not.
Bursts PlayThree(bool drawn) {
    // Declared before the engine so that it outlives it: the engine holds a pointer to this
    // stream.
    std::ostringstream out;
    Engine engine(PrefsStore::InMemory());
    engine.trace().SetOutput(&out);
    engine.SetDrawn(drawn);
    GameObject& object = engine.scene().CreateObject("sparks");
    ParticleSystem& sparks = object.AddComponent<ParticleSystem>();
    // A fixed seed gives both runs the same random choices, without which their traces could not
    // be compared as text.
    sparks.Seed(7);
    sparks.look.burstCount = 12;
    Bursts bursts;
    for (int i = 0; i < 3; ++i) {
        object.transform().SetPosition({static_cast<float>(i), 1.0f, 2.0f});
        sparks.Play();
        engine.Step(1.0f / 60.0f);
        bursts.live = std::max(bursts.live, sparks.particles().size());
    }
    bursts.trace = out.str();
    return bursts;
}

TEST(ParticleSystemTest, WhereNothingIsDrawnABurstIsTracedTheSameButMakesNoParticles) {
    const Bursts drawn = PlayThree(true);
    const Bursts undrawn = PlayThree(false);
    // Rules out the empty case, in which two blank traces would count as equal.
    ASSERT_NE(drawn.trace.find("\"particle\""), std::string::npos);
    EXPECT_EQ(undrawn.trace, drawn.trace);
    // The peak is 12, not 36: particles of one burst are not counted beside those of the next.
    EXPECT_EQ(drawn.live, 12u);
    EXPECT_EQ(undrawn.live, 0u);
}

// An emitter that has nothing to move sits out the frames, and a burst after that moves
// from the next frame on, as the first did.
TEST(ParticleSystemTest, BurstsAfterTheLastParticleDiedMoveAndAgeLikeTheFirst) {
    Engine engine(PrefsStore::InMemory());
    GameObject& object = engine.scene().CreateObject("sparks");
    ParticleSystem& sparks = object.AddComponent<ParticleSystem>();
    sparks.look.burstCount = 5;
    // The first step of 0.05 is shorter than the least lifetime of 0.1, so all five particles are
    // still there to be looked at.
    sparks.look.lifetimeMin = 0.1f;
    sparks.look.lifetimeMax = 0.2f;
    sparks.look.speedMin = 1.0f;
    sparks.look.speedMax = 2.0f;
    for (int burst = 0; burst < 2; ++burst) {
        sparks.Play();
        ASSERT_EQ(sparks.particles().size(), 5u);
        engine.Step(0.05f);
        for (const ParticleSystem::Particle& p : sparks.particles()) {
            EXPECT_FLOAT_EQ(p.age, 0.05f) << "burst " << burst;
            EXPECT_NE(p.position, glm::vec3(0.0f)) << "burst " << burst;
        }
        // Ten more steps bring the age to 0.55, well past the longest lifetime of 0.2, so the
        // second burst starts from an emitter with nothing left to move.
        for (int i = 0; i < 10; ++i) {
            engine.Step(0.05f);
        }
        EXPECT_FALSE(sparks.isPlaying()) << "burst " << burst;
    }
}
} // namespace
