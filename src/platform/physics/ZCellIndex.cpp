#include "platform/physics/ZCellIndex.h"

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
// Below this many entries the stale list is never compacted, nor empty cells dropped.
constexpr std::size_t kFewStale = 64;

std::int64_t Cell(float z) {
    return static_cast<std::int64_t>(std::floor(z / kCellDepth));
}
} // namespace

bool ZCellIndex::Indexable(float z) {
    return std::abs(z) <= kFarthest;
}

bool ZCellIndex::Spannable(float zMin, float zMax) {
    return Indexable(zMin) && Indexable(zMax) && zMin <= zMax &&
           Cell(zMax) - Cell(zMin) < kMostCells;
}

void ZCellIndex::Add(BoxCollider& collider) {
    (collider.*place_).filed = true;
    MarkStale(collider);
}

// A box that changed since it was placed may span other cells even after a move that keeps
// its transform's z.
void ZCellIndex::Moved(BoxCollider& collider, bool acrossZ) {
    const Place& place = collider.*place_;
    if (acrossZ || place.center != collider.center || place.size != collider.size) {
        MarkStale(collider);
    }
}

void ZCellIndex::MarkStale(BoxCollider& collider) {
    Place& place = collider.*place_;
    if (place.staleSlot == kNone) {
        place.staleSlot = static_cast<std::uint32_t>(stale_.size());
        stale_.push_back(&collider);
    }
}

// A track built and taken away before any query leaves only nulls behind, so they are
// dropped once they are half the list, keeping it no longer than twice the live colliders;
// its boxes were never placed in a cell either.
void ZCellIndex::Remove(BoxCollider& collider) {
    Place& place = collider.*place_;
    if (!place.filed) {
        return;
    }
    if (place.staleSlot != kNone) {
        stale_[place.staleSlot] = nullptr;
        place.staleSlot = kNone;
        ++staleGaps_;
        if (staleGaps_ * 2 > stale_.size() && stale_.size() > kFewStale) {
            CompactStale();
        }
    }
    if (place.wide || place.first <= place.last) {
        Take(collider);
    }
    place.filed = false;
}

void ZCellIndex::CompactStale() {
    std::erase(stale_, nullptr);
    for (std::size_t i = 0; i < stale_.size(); ++i) {
        (stale_[i]->*place_).staleSlot = static_cast<std::uint32_t>(i);
    }
    staleGaps_ = 0;
}

// Placing a box reads its world, which may have a lagging node deliver a move that marks
// further boxes stale: they join the end of the list and are placed in the same pass.
void ZCellIndex::PlaceStale() {
    for (std::size_t i = 0; i < stale_.size(); ++i) {
        if (BoxCollider* collider = stale_[i]) {
            (collider->*place_).staleSlot = kNone;
            Put(*collider);
        }
    }
    stale_.clear();
    staleGaps_ = 0;
}

// Within one cell the boxes already stand in the order of the physics list.
const std::vector<BoxCollider*>& ZCellIndex::Near(float zMin, float zMax) {
    PlaceStale();
    const std::int64_t first = std::max(Cell(zMin), firstCell_);
    const std::int64_t last =
        std::min(Cell(zMax), firstCell_ + static_cast<std::int64_t>(cells_.size()) - 1);
    if (wide_.empty() && first == last) {
        found_ = CellAt(first);
        return found_;
    }
    found_ = wide_;
    for (std::int64_t cell = first; cell <= last; ++cell) {
        const std::vector<BoxCollider*>& list = CellAt(cell);
        found_.insert(found_.end(), list.begin(), list.end());
    }
    std::sort(found_.begin(), found_.end(), [](const BoxCollider* a, const BoxCollider* b) {
        return a->listSlot_ < b->listSlot_;
    });
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    return found_;
}

// A box that moved within its cells (a platform sliding sideways) stays where it is.
void ZCellIndex::Put(BoxCollider& collider) {
    const Bounds& box = collider.worldBounds();
    Place& place = collider.*place_;
    place.center = collider.center;
    place.size = collider.size;
    const bool indexable = Indexable(box.min.z) && Indexable(box.max.z);
    const std::int64_t first = indexable ? Cell(box.min.z) : 0;
    const std::int64_t last = indexable ? Cell(box.max.z) : 0;
    const bool wide = !indexable || last - first >= kMostCells || !Cover(first, last);
    if (wide ? place.wide : !place.wide && place.first == first && place.last == last) {
        return;
    }
    Take(collider);
    if (wide) {
        place.wide = true;
        wide_.push_back(&collider);
        return;
    }
    place.first = first;
    place.last = last;
    for (std::int64_t cell = first; cell <= last; ++cell) {
        std::vector<BoxCollider*>& list = CellAt(cell);
        list.insert(std::upper_bound(list.begin(), list.end(), &collider,
                                     [](const BoxCollider* a, const BoxCollider* b) {
                                         return a->listSlot_ < b->listSlot_;
                                     }),
                    &collider);
    }
}

bool ZCellIndex::Cover(std::int64_t first, std::int64_t last) {
    if (cells_.empty()) {
        firstCell_ = first;
    }
    const std::int64_t end = firstCell_ + static_cast<std::int64_t>(cells_.size());
    const std::int64_t from = std::min(first, firstCell_);
    const std::int64_t to = std::max(last + 1, end);
    if (to - from > kMostRange) {
        return false;
    }
    cells_.insert(cells_.begin(), static_cast<std::size_t>(firstCell_ - from), {});
    cells_.resize(static_cast<std::size_t>(to - from));
    firstCell_ = from;
    return true;
}

void ZCellIndex::Take(BoxCollider& collider) {
    Place& place = collider.*place_;
    if (place.wide) {
        std::erase(wide_, &collider);
        place.wide = false;
    }
    for (std::int64_t cell = place.first; cell <= place.last; ++cell) {
        std::erase(CellAt(cell), &collider);
    }
    place.first = 0;
    place.last = -1;
}
