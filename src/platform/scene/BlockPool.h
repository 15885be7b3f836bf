#pragma once

#include <cstddef>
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

// Keeps the memory of destroyed objects and components for the next ones of the same size:
// every level start builds a whole track and frees the previous one, and the heap need not
// see either. Used from the engine's thread only, like the scene. Under AddressSanitizer
// every block comes from and goes back to the heap, so the sanitizer still sees each
// lifetime. Inline, as a track takes and gives back thousands of blocks.
class BlockPool {
public:
    static void* Take(std::size_t size) {
        if (!Kept(size)) {
            return ::operator new(size);
        }
        const std::size_t kind = ClassOf(size);
        FreeBlock*& head = heads_[kind];
        if (head == nullptr) {
            return ::operator new(kind* kGrain);
        }
        FreeBlock* block = head;
        head = block->next;
        // The next block of the size is fetched while this one is filled.
        __builtin_prefetch(head, 1);
        return block;
    }

    static void Give(void* block, std::size_t size) noexcept {
        if (block == nullptr) {
            return;
        }
        if (!Kept(size)) {
            ::operator delete(block);
            return;
        }
        FreeBlock*& head = heads_[ClassOf(size)];
        head = new (block) FreeBlock{head};
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    static constexpr bool kKeeps = SKIPSTONE_KEEP_BLOCKS;
    static constexpr std::size_t kGrain = 16;
    // Larger blocks are rare (a big component) and go straight to the heap.
    static constexpr std::size_t kClasses = 64;

    static constexpr std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }
    static constexpr bool Kept(std::size_t size) {
        return kKeeps && size > 0 && ClassOf(size) < kClasses;
    }

    // Constant-initialised and trivially destroyed, so a scene torn down at exit still gives
    // its blocks back, and no use pays for a guard.
    static inline FreeBlock* heads_[kClasses] = {};
};

#undef SKIPSTONE_KEEP_BLOCKS
