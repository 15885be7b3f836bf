/*
 * Measures a call by replaying the generator: the four values that follow the call identify its
 * end state, and the seed is replayed with 0, 1, 2 and more draws until the same four follow.
 */
#include "support/RandomDraws.h"

#include "platform/random/Random.h"

#include <array>

namespace {
constexpr int kMaxDraws = 400;

std::array<std::uint32_t, 4> NextFour() {
    return {Random::NextBits(), Random::NextBits(), Random::NextBits(), Random::NextBits()};
}
} // namespace

int DrawsMadeBy(std::uint32_t seed, const std::function<void()>& call) {
    Random::InitState(seed);
    call();
    const std::array<std::uint32_t, 4> after = NextFour();
    // The bound is inclusive, so a call that makes exactly 400 draws is still found.
    for (int draws = 0; draws <= kMaxDraws; ++draws) {
        Random::InitState(seed);
        for (int i = 0; i < draws; ++i) {
            Random::NextBits();
        }
        if (NextFour() == after) {
            return draws;
        }
    }
    return -1;
}
