#pragma once

#include "platform/render/Color.h"

#include <string>
#include <vector>

// Where a burst's particles head off to.
enum class ParticleShape {
    // Every direction.
    Sphere,
    // Every direction above the emitter's plane.
    Hemisphere,
    // Evenly round the emitter in its plane, lifted by `lift`.
    Ring,
    // Upwards within `coneAngle` of straight up.
    Cone,
};

// How one emitter's bursts look; content, not code.
struct ParticleLook {
    std::string mesh = "cube";
    int burstCount = 8;
    float lifetimeMin = 0.5f;
    float lifetimeMax = 0.8f;
    float speedMin = 1.0f;
    float speedMax = 2.0f;
    ParticleShape shape = ParticleShape::Sphere;
    float coneAngle = 30.0f;
    // Added upward speed, units per second.
    float lift = 0.0f;
    // Downward acceleration, units per second squared.
    float gravity = 0.0f;
    float startSize = 0.2f;
    float endSize = 0.0f;
    float startAlpha = 1.0f;
    float endAlpha = 1.0f;
    // Turn of each particle about its own axis, degrees per second.
    float spin = 0.0f;
    // Each particle takes one of these, tinted by the emitter's colour; none: the colour.
    std::vector<Color> palette;
};
