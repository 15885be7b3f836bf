/*
 * Creates, moves and retires the particles of a burst. Play replaces whatever is still alive with
 * a new burst at the emitter's position, and Update ages the particles until the last one is gone.
 * The component is in the update phase only while it holds particles, so each place that fills or
 * empties the list also calls SetUpdating.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {
constexpr float kTau = 6.2831853f;

float Lerp(float a, float b, float t) {
    // The clamp holds the end value once a fraction passes 1. From 0.2 to 0, a fraction of 0.25
    // gives 0.15.
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
} // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable(other), look(other.look), traceColour(other.traceColour), random_(other.random_),
      maxParticles_(other.maxParticles_) {
    SetUpdating(false);
}

void ParticleSystem::Clear() {
    particles_.clear();
    SetUpdating(false);
}

// Room for a whole burst up front, so playing never allocates.
void ParticleSystem::Awake() {
    // A negative count is raised to 0 first, since the cast would turn it into a huge size.
    particles_.reserve(static_cast<std::size_t>(std::max(look.burstCount, 0)));
}

// Where nothing is drawn a burst is only its record: the particles are seen on screen alone,
// and their generator is their own.
void ParticleSystem::Play() {
    Clear();
    if (!Engine::Current().drawn()) {
        Record();
        return;
    }
    const int count = std::min(std::max(look.burstCount, 0), maxParticles_);
    particles_.reserve(static_cast<std::size_t>(count));
    const glm::vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        float speed = random_.Range(look.speedMin, look.speedMax);
        glm::vec3 velocity = Direction(i, count) * speed + glm::vec3(0.0f, look.lift, 0.0f);
        // The fixed 1 in y keeps the vector at least one unit long, so normalize never divides by
        // zero.
        glm::vec3 axis =
            glm::normalize(glm::vec3(random_.Range(-1.0f, 1.0f), 1.0f, random_.Range(-1.0f, 1.0f)));
        float lifetime = random_.Range(look.lifetimeMin, look.lifetimeMax);
        particles_.push_back({origin, velocity, axis, 0.0f, lifetime, Tint()});
    }
    SetUpdating(!particles_.empty());
    Record();
}

glm::vec3 ParticleSystem::Direction(int index, int count) {
    switch (look.shape) {
    case ParticleShape::Ring: {
        // Each particle gets an equal slice of the circle, shifted by up to a fifth of a slice.
        // With 8 particles, index 2 sits at 90 degrees, give or take 9.
        float angle = kTau * (static_cast<float>(index) + random_.Range(-0.2f, 0.2f)) /
                      static_cast<float>(std::max(count, 1));
        return {std::cos(angle), 0.0f, std::sin(angle)};
    }
    case ParticleShape::Cone: {
        float tilt = glm::radians(random_.Range(0.0f, look.coneAngle));
        float turn = random_.Range(0.0f, kTau);
        return {std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn)};
    }
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere:
        break;
    }
    // Picking the height evenly and deriving the radius from it spreads directions evenly over the
    // sphere; picking two angles would crowd the poles. A y of 0.6 gives r = 0.8, so the result
    // has unit length.
    float y = random_.Range(look.shape == ParticleShape::Hemisphere ? 0.0f : -1.0f, 1.0f);
    float turn = random_.Range(0.0f, kTau);
    float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {r * std::cos(turn), y, r * std::sin(turn)};
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so a step already moves with this frame's gravity.
        p.velocity.y -= look.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    SetUpdating(!particles_.empty());
}

Color ParticleSystem::Tint() {
    if (look.palette.empty()) {
        return Color::White();
    }
    return look
        .palette[static_cast<std::size_t>(random_.Range(0, static_cast<int>(look.palette.size())))];
}

float ParticleSystem::SizeAt(float fraction) const {
    return Lerp(look.startSize, look.endSize, fraction);
}

float ParticleSystem::AlphaAt(float fraction) const {
    return Lerp(look.startAlpha, look.endAlpha, fraction);
}

void ParticleSystem::Record() const {
    Trace& trace = Engine::Current().trace();
    if (!trace.enabled()) {
        return;
    }
    glm::vec3 at = transform().position();
    Trace::Fields fields = {{"name", gameObject().name()}, {"pos", Trace::Vec(at.x, at.y, at.z)}};
    const auto* renderer = gameObject().GetComponent<MeshRenderer>();
    // The recorded colour is the material's, before any palette tint; without a renderer or
    // material the field is left out.
    if (traceColour && renderer != nullptr && renderer->sharedMaterial()) {
        Color c = renderer->sharedMaterial()->color();
        fields["rgba"] = Trace::Rgba(c.r, c.g, c.b, c.a);
    }
    fields["max"] = maxParticles_;
    trace.Record("particle", fields);
}
