#pragma once

#include "platform/scene/BlockPool.h"

#include <cstddef>

// Storage from the block pool for lists that come and go with the objects of a track (an
// object's children and components, what its components list): every level start builds a
// whole track of objects and frees the previous one, and the lists of the new ones take the
// memory the old ones gave back instead of asking the heap.
template <class T> class PoolAllocator {
public:
    using value_type = T;

    PoolAllocator() = default;
    template <class U> PoolAllocator(const PoolAllocator<U>&) {}

    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Take(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { BlockPool::Give(block, n * sizeof(T)); }

    template <class U> bool operator==(const PoolAllocator<U>&) const { return true; }
};
