/*
 * Sorts colliders into cells along z so that a downward ray tests only a few of them. Add and
 * Moved just put a collider on the stale list; Near places the waiting ones through Put before it
 * answers, so several moves between two queries cost one placement. Each collider's Place records
 * where it is filed, and Take relies on that record to remove it.
 */
#include "platform/physics/DownwardRayIndex.h"

#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

namespace {
// Platforms lie 2 units apart along z, so a cell holds about one of them.
constexpr float kCellDepth = 2.0f;
// A box over more cells than this sits in the wide list instead.
constexpr std::int64_t kMostCells = 64;
// Far inside the range of a cell number, and past any track.
constexpr float kFarthest = 1e12f;

std::int64_t Cell(float z) {
    // Floor keeps cells equally deep across zero: z = -0.5 gives cell -1, where truncation would
    // give 0.
    return static_cast<std::int64_t>(std::floor(z / kCellDepth));
}
} // namespace

bool DownwardRayIndex::Indexable(float z) {
    // NaN fails this comparison too, so it never reaches Cell.
    return std::abs(z) <= kFarthest;
}

void DownwardRayIndex::Add(BoxCollider& collider) {
    MarkStale(collider);
}

void DownwardRayIndex::Moved(BoxCollider& collider) {
    MarkStale(collider);
}

void DownwardRayIndex::MarkStale(BoxCollider& collider) {
    if (collider.rayPlace_.staleSlot == kNone) {
        collider.rayPlace_.staleSlot = stale_.size();
        stale_.push_back(&collider);
    }
}

void DownwardRayIndex::Remove(BoxCollider& collider) {
    Place& place = collider.rayPlace_;
    if (place.staleSlot != kNone) {
        // A null instead of an erase keeps the stale slots of the other waiting colliders valid.
        stale_[place.staleSlot] = nullptr;
        place.staleSlot = kNone;
    }
    Take(collider);
}

const std::vector<BoxCollider*>& DownwardRayIndex::Near(float z) {
    for (BoxCollider* collider : stale_) {
        if (collider != nullptr) {
            // Clearing the slot lets the next move queue this collider again.
            collider->rayPlace_.staleSlot = kNone;
            Put(*collider);
        }
    }
    stale_.clear();
    found_ = wide_;
    if (auto cell = cells_.find(Cell(z)); cell != cells_.end()) {
        found_.insert(found_.end(), cell->second.begin(), cell->second.end());
    }
    // Restores physics list order, so a tie between equally near boxes ends as it would in a walk
    // over the whole list.
    std::sort(found_.begin(), found_.end(), [](const BoxCollider* a, const BoxCollider* b) {
        return a->listSlot_ < b->listSlot_;
    });
    return found_;
}

// A box that moved within its cells (a platform sliding sideways) stays where it is.
void DownwardRayIndex::Put(BoxCollider& collider) {
    const Bounds& box = collider.worldBounds();
    Place& place = collider.rayPlace_;
    // The range tests come first so that Cell sees only values it can convert. A box from z = 0 to
    // 128 covers cells 0 to 64; the difference of 64 makes it wide.
    const bool wide = !Indexable(box.min.z) || !Indexable(box.max.z) ||
                      Cell(box.max.z) - Cell(box.min.z) >= kMostCells;
    if (wide ? place.wide
             : !place.wide && place.first == Cell(box.min.z) && place.last == Cell(box.max.z)) {
        return;
    }
    Take(collider);
    if (wide) {
        place.wide = true;
        wide_.push_back(&collider);
        return;
    }
    place.first = Cell(box.min.z);
    place.last = Cell(box.max.z);
    for (std::int64_t cell = place.first; cell <= place.last; ++cell) {
        cells_[cell].push_back(&collider);
    }
}

void DownwardRayIndex::Take(BoxCollider& collider) {
    Place& place = collider.rayPlace_;
    if (place.wide) {
        std::erase(wide_, &collider);
        place.wide = false;
    }
    // An unplaced or wide collider has first 0 and last -1, so this loop doesn't run for it.
    for (std::int64_t cell = place.first; cell <= place.last; ++cell) {
        auto it = cells_.find(cell);
        std::erase(it->second, &collider);
        if (it->second.empty()) {
            cells_.erase(it);
        }
    }
    place.first = 0;
    place.last = -1;
}
