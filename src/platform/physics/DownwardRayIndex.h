#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class BoxCollider;

// The colliders a ray straight down may meet, kept in cells along z, so that a landing
// looks at the boxes of its own platform instead of every box. A collider is placed again
// at the next query after it was added or moved (its transform says so), with the center
// and size it has then.
class DownwardRayIndex {
public:
    // What the index knows of one collider; kept on the collider.
    struct Place {
        std::int64_t first = 0;
        std::int64_t last = -1;
        bool wide = false;
        std::size_t staleSlot = kNone;
    };

    // Beyond this a z has no cell; such rays look at every collider.
    static bool Indexable(float z);

    void Add(BoxCollider& collider);
    void Moved(BoxCollider& collider);
    void Remove(BoxCollider& collider);

    // The colliders whose box may span z, in the order of the physics list.
    const std::vector<BoxCollider*>& Near(float z);

private:
    static constexpr std::size_t kNone = ~std::size_t{0};

    void MarkStale(BoxCollider& collider);
    void Put(BoxCollider& collider);
    void Take(BoxCollider& collider);

    std::unordered_map<std::int64_t, std::vector<BoxCollider*>> cells_;
    // Boxes too long for cells, met by every query.
    std::vector<BoxCollider*> wide_;
    // Waiting to be placed; a removed one leaves a null.
    std::vector<BoxCollider*> stale_;
    std::vector<BoxCollider*> found_;
};
