/*
 * Expands a 32-bit seed into four state words, steps them with xoshiro128** and maps draws to
 * ranges by fixed arithmetic. Each Range call uses up one draw, except an integer range with b <=
 * a, which leaves the state alone.
 */
#include "platform/random/RandomStream.h"

namespace {
std::uint32_t SplitMix32(std::uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

// k must lie from 1 to 31, since shifting by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
} // namespace

void RandomStream::Seed(std::uint32_t seed) {
    std::uint64_t x = seed;
    for (std::uint32_t& word : state_) {
        word = SplitMix32(x);
    }
}

// xoshiro128**
std::uint32_t RandomStream::NextBits() {
    std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

int RandomStream::Range(int a, int b) {
    if (b <= a) {
        return a;
    }
    // Widened first, as b - a can overflow an int.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // A draw of 0x80000000 over a span of 10 gives offset 5.
    std::uint64_t offset = (static_cast<std::uint64_t>(NextBits()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(offset));
}

float RandomStream::Range(float a, float b) {
    double unit = static_cast<double>(NextBits()) / 4294967295.0;
    return static_cast<float>(a + (static_cast<double>(b) - a) * unit);
}
