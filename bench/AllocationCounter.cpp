/*
 * Replaces global operator new and delete with versions over malloc and free, counting requests
 * while the switch is on.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
bool counting = false;
std::size_t allocations = 0;
} // namespace

void AllocationCounter::Start() {
    allocations = 0;
    counting = true;
}

std::size_t AllocationCounter::Stop() {
    counting = false;
    return allocations;
}

void* operator new(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    // malloc(0) may return null, which would look like a failure, so one byte is requested.
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
