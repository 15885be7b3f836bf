#include "platform/scene/BlockPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SKIPSTONE_KEEP_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKIPSTONE_KEEP_BLOCKS 0
#endif
#endif
#ifndef SKIPSTONE_KEEP_BLOCKS
#define SKIPSTONE_KEEP_BLOCKS 1
#endif

namespace {
constexpr std::size_t kGrain = 16;
// Larger blocks are rare (a big component) and go straight to the heap.
constexpr std::size_t kClasses = 64;

struct FreeBlock {
    FreeBlock* next;
};

// Constant-initialised and trivially destroyed, so a scene torn down at exit still gives its
// blocks back, and no use pays for a guard.
FreeBlock* heads[kClasses] = {};

std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain;
}

bool Kept(std::size_t size) {
    return SKIPSTONE_KEEP_BLOCKS && size > 0 && ClassOf(size) < kClasses;
}
} // namespace

void* BlockPool::Take(std::size_t size) {
    if (!Kept(size)) {
        return ::operator new(size);
    }
    const std::size_t kind = ClassOf(size);
    FreeBlock*& head = heads[kind];
    if (head == nullptr) {
        return ::operator new(kind* kGrain);
    }
    FreeBlock* block = head;
    head = block->next;
    __builtin_prefetch(head, 1);
    return block;
}

void BlockPool::Give(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (!Kept(size)) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = heads[ClassOf(size)];
    head = new (block) FreeBlock{head};
}
