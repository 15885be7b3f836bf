#pragma once

#include "platform/physics/ZCellIndex.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <cstdint>
#include <glm/glm.hpp>

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool Contains(glm::vec3 p) const;
    bool Intersects(const Bounds& other) const;
};

// An axis-aligned box in the object's local space. Only enabled colliders on active
// objects take part in ray tests and contacts.
class BoxCollider final : public Cloneable<BoxCollider> {
    friend class Physics;
    friend class ZCellIndex;
    static constexpr std::size_t kUnlisted = ~std::size_t{0};

    // First, beside what every component has: what taking a collider away reads.
    // Index in the physics list while enabled, so leaving it takes constant time.
    std::size_t listSlot_ = kUnlisted;
    ZCellIndex::Place rayPlace_;
    ZCellIndex::Place triggerPlace_;

public:
    BoxCollider() = default;
    // A copy starts outside the physics list, whatever the original's place in it.
    BoxCollider(const BoxCollider& other)
        : Cloneable(other), center(other.center), size(other.size), isTrigger(other.isTrigger) {}

    // Set before the collider is enabled, or before its object next moves: rays straight
    // down, and bodies looking for triggers, find a box by the span along z it had then (a
    // change across z alone is not seen).
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool isTrigger = false;

    void OnEnable() override;
    void OnDisable() override;

    // World-space bounds, recomputed only when the transform, center or size changed.
    const Bounds& worldBounds() const {
        if (gameObject().transform().worldVersion() != cachedVersion_ || center != cachedCenter_ ||
            size != cachedSize_) {
            RefreshBounds();
        }
        return cached_;
    }

private:
    void RefreshBounds() const;

    mutable Bounds cached_;
    mutable std::uint64_t cachedVersion_ = ~std::uint64_t{0};
    mutable glm::vec3 cachedCenter_{0.0f};
    mutable glm::vec3 cachedSize_{0.0f};
};
