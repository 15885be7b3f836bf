#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

class BoxCollider;

// Colliders kept in cells along z, so that a ray straight down or a body looking for the
// triggers it touches looks at the boxes near it instead of every box. A collider is placed
// again at the next query after it was added, moved in a way that may shift it along z, or
// moved at all after its center or size changed (its transform says so), with the center and
// size it has then. The cells are one run along z, as long as the boxes in them need, up to
// kMostRange cells; a box too long for cells, or too far from the others, is met by every
// query.
class ZCellIndex {
public:
    // What an index knows of one collider; kept on the collider, one per index.
    // What taking a collider away reads comes first.
    struct Place {
        std::uint32_t staleSlot = kNone;
        bool wide = false;
        bool filed = false;
        std::int64_t first = 0;
        std::int64_t last = -1;
        // The box it was placed with.
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};
    };

    explicit ZCellIndex(Place BoxCollider::*place) : place_(place) {}

    // Beyond this a z has no cell; such rays look at every collider.
    static bool Indexable(float z);
    // Whether a query over the span is worth making, rather than a look at every collider.
    static bool Spannable(float zMin, float zMax);

    void Add(BoxCollider& collider);
    // Its transform's world matrix went stale; acrossZ when the change may have moved it along z.
    void Moved(BoxCollider& collider, bool acrossZ);
    void Remove(BoxCollider& collider);
    bool Has(const BoxCollider& collider) const { return (collider.*place_).filed; }

    // The colliders whose box may reach into the span of z, in the order of the physics list.
    const std::vector<BoxCollider*>& Near(float zMin, float zMax);

private:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};

    static constexpr std::int64_t kMostRange = 4096;

    void MarkStale(BoxCollider& collider);
    void PlaceStale();
    void CompactStale();
    void Put(BoxCollider& collider);
    void Take(BoxCollider& collider);
    // Makes the run of cells take in first to last; false when it would grow too long.
    bool Cover(std::int64_t first, std::int64_t last);
    std::vector<BoxCollider*>& CellAt(std::int64_t cell) {
        return cells_[static_cast<std::size_t>(cell - firstCell_)];
    }

    Place BoxCollider::*place_;
    // The cells from firstCell_ on, each listing its boxes in the order of the physics list;
    // a cell left empty is kept for the next track, which fills the same cells.
    std::vector<std::vector<BoxCollider*>> cells_;
    std::int64_t firstCell_ = 0;
    // Boxes too long for cells or too far from the others, met by every query.
    std::vector<BoxCollider*> wide_;
    // Waiting to be placed; a removed one leaves a null until the nulls are half the list.
    std::vector<BoxCollider*> stale_;
    std::size_t staleGaps_ = 0;
    std::vector<BoxCollider*> found_;
};
