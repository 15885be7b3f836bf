#pragma once

#include "platform/random/RandomStream.h"
#include "platform/render/ParticleLook.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

// Bursts of particles in world space, simulated on game time. The colour, and whether it
// glows, come from the MeshRenderer on the same object (one that names no mesh); the
// particles are drawn with the look's mesh. Draws come from the emitter's own generator,
// never the shared one. A copy keeps the look, the limit and the generator's state, not
// the live particles.
class ParticleSystem final : public Cloneable<ParticleSystem> {
public:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec3 axis;
        float age;
        float lifetime;
        Color tint;
    };

    // Out of the update phase while it has no particles.
    ParticleSystem() { SetUpdating(false); }
    ParticleSystem(const ParticleSystem& other);

    ParticleLook look;
    // Play writes a particle record with the colour when set: for emitters the game tints.
    bool traceColour = false;

    void Seed(std::uint32_t seed) { random_.Seed(seed); }
    int maxParticles() const { return maxParticles_; }
    // The most particles alive at once; a burst larger than this is cut short.
    void SetMaxParticles(int value) { maxParticles_ = value < 0 ? 0 : value; }

    // Removes the live particles.
    void Clear();
    // One burst from where the emitter stands now; only its record when the engine is never
    // drawn.
    void Play();
    bool isPlaying() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    // At a fraction of a particle's life, 0 at birth and 1 at its end.
    float SizeAt(float fraction) const;
    float AlphaAt(float fraction) const;

    void Awake() override;
    void Update() override;

private:
    glm::vec3 Direction(int index, int count);
    Color Tint();
    void Record() const;

    std::vector<Particle> particles_;
    RandomStream random_;
    int maxParticles_ = 1000;
};
