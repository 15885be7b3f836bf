/*
 * Plays the same seeded bursts in a drawn and an undrawn engine and compares them. The trace has
 * to match exactly, while particles may exist only where they are drawn.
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
    std::ostringstream out;
    Engine engine(PrefsStore::InMemory());
    engine.trace().SetOutput(&out);
    engine.SetDrawn(drawn);
    GameObject& object = engine.scene().CreateObject("sparks");
    ParticleSystem& sparks = object.AddComponent<ParticleSystem>();
    sparks.Seed(7);
    sparks.look.burstCount = 12;
    Bursts bursts;
    for (int i = 0; i < 3; ++i) {
        object.transform().SetPosition({static_cast<float>(i), 1.0f, 2.0f});
        sparks.Play();
        engine.Step(1.0f / 60.0f);
        // Keeps the peak over the three frames, not the sum. The test expects 12 with drawing on,
        // the size of one burst, so live particles must not pile up to 24 or 36.
        bursts.live = std::max(bursts.live, sparks.particles().size());
    }
    bursts.trace = out.str();
    return bursts;
}

TEST(ParticleSystemTest, WhereNothingIsDrawnABurstIsTracedTheSameButMakesNoParticles) {
    const Bursts drawn = PlayThree(true);
    const Bursts undrawn = PlayThree(false);
    // Without this check two empty traces would also count as equal.
    ASSERT_NE(drawn.trace.find("\"particle\""), std::string::npos);
    EXPECT_EQ(undrawn.trace, drawn.trace);
    EXPECT_EQ(drawn.live, 12u);
    EXPECT_EQ(undrawn.live, 0u);
}
} // namespace
