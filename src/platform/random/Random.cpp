/*
 * Each call goes straight to the running engine's generator, so seeding or drawing here shifts
 * what its other users draw next.
 */
#include "platform/random/Random.h"

#include "platform/engine/Engine.h"

void Random::InitState(std::uint32_t seed) {
    Engine::Current().random().Seed(seed);
}

int Random::Range(int a, int b) {
    return Engine::Current().random().Range(a, b);
}

float Random::Range(float a, float b) {
    return Engine::Current().random().Range(a, b);
}

std::uint32_t Random::NextBits() {
    return Engine::Current().random().NextBits();
}
