#pragma once

#include <cstddef>

// Keeps the memory of destroyed objects and components for the next ones of the same size:
// every level start builds a whole track and frees the previous one, and the heap need not
// see either. Used from the engine's thread only, like the scene. Under AddressSanitizer
// every block comes from and goes back to the heap, so the sanitizer still sees each
// lifetime.
class BlockPool {
public:
    static void* Take(std::size_t size);
    static void Give(void* block, std::size_t size) noexcept;
};
