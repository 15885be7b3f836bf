#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

class BoxCollider;

// The colliders a ray straight down may meet, kept in cells along z, so that a landing
// looks at the boxes of its own platform instead of every box. A collider is placed again
// at the next query after it was added, moved (its transform says so) or reshaped.
class DownwardRayIndex {
public:
    // What the index knows of one collider; kept on the collider.
    struct Place {
        std::int64_t first = 0;
        std::int64_t last = -1;
        bool wide = false;
        std::size_t staleSlot = kNone;
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};
    };

    // Beyond this a z has no cell; such rays look at every collider.
    static bool Indexable(float z);

    void Add(BoxCollider& collider);
    void Moved(BoxCollider& collider);
    void Remove(BoxCollider& collider);

    // The listed colliders whose box may span z, in the order of the list.
    const std::vector<BoxCollider*>& Near(float z, const std::vector<BoxCollider*>& listed);

private:
    static constexpr std::size_t kNone = ~std::size_t{0};

    void MarkStale(BoxCollider& collider);
    void CheckShapes(const std::vector<BoxCollider*>& listed);
    void Put(BoxCollider& collider);
    void Take(BoxCollider& collider);

    std::unordered_map<std::int64_t, std::vector<BoxCollider*>> cells_;
    // Boxes too long for cells, met by every query.
    std::vector<BoxCollider*> wide_;
    // Waiting to be placed; a removed one leaves a null.
    std::vector<BoxCollider*> stale_;
    std::vector<BoxCollider*> found_;
};
