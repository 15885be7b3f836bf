#pragma once

#include <algorithm>
#include <cstdint>
#include <glm/glm.hpp>
#include <iterator>

class GameObject;
class TransformDriver;
class TransformWatcher;

// Local position, Euler rotation (degrees, applied Z then X then Y as engines of this kind
// do) and scale; world values go through the parents. The world matrix is cached and
// recomputed only after a change to this node or an ancestor.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    // The original's local values (what it holds delivered first) on a node of its own, not
    // watched, whose world is computed when first read.
    Transform(GameObject& owner, const Transform& original) : owner_(&owner) {
        original.CatchUp();
        localPosition_ = original.localPosition_;
        localEuler_ = original.localEuler_;
        localScale_ = original.localScale_;
        std::copy(std::begin(original.turn_), std::end(original.turn_), std::begin(turn_));
        turnStale_ = original.turnStale_;
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    glm::vec3 localPosition() const {
        CatchUp();
        return localPosition_;
    }
    glm::vec3 localEulerAngles() const {
        CatchUp();
        return localEuler_;
    }
    glm::vec3 localScale() const {
        CatchUp();
        return localScale_;
    }
    void SetLocalPosition(glm::vec3 p);
    void SetLocalEulerAngles(glm::vec3 degrees);
    void SetLocalScale(glm::vec3 s);

    glm::vec3 position() const;
    void SetPosition(glm::vec3 world);
    glm::vec3 lossyScale() const;

    const glm::mat4& localToWorld() const {
        if (worldDirty_) {
            RecomputeWorld();
        }
        return world_;
    }
    glm::mat4 LocalMatrix() const;

    Transform* parent() const;
    GameObject& gameObject() const { return *owner_; }

    // Bumped whenever the world matrix is recomputed, so caches of derived values know.
    std::uint64_t worldVersion() const {
        localToWorld();
        return worldVersion_;
    }

    // acrossZ false promises that no world z of the node or its descendants changes.
    void MarkWorldDirty(bool acrossZ = true) {
        if (!worldDirty_ || (acrossZ && !movedAcrossZ_)) {
            SpreadWorldDirty(acrossZ);
        }
    }

    enum class Local { Position, Rotation, Scale };
    // The driver holds a change of one local value that this node has not taken yet: the first
    // read of the node's own values or of the world of it or of anything below it, and the
    // first change made to it from elsewhere, have every driver deliver first. acrossZ as for
    // MarkWorldDirty, for every change the driver may deliver. One driver per value: another
    // driver of the same value delivers before this one takes its place.
    void Lag(TransformDriver& driver, Local value, bool acrossZ);
    // Has the drivers, if there are any, deliver what they hold.
    void CatchUp() const {
        if (lagging_) {
            Deliver();
        }
    }
    // Whether setting the local position to p may move any world z of the node or below it,
    // from where the node is with nothing held.
    bool WouldMoveAcrossZ(glm::vec3 p) const;

    // One watcher at most; a copy of the object is not watched.
    void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
    TransformWatcher* watcher() const { return watcher_; }

private:
    void RecomputeWorld() const;
    void RecomputeTurn() const;
    bool MovesAcrossZ(glm::vec3 from, glm::vec3 to) const;
    void SpreadWorldDirty(bool acrossZ);
    void Deliver() const;

    GameObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::vec3 localEuler_{0.0f};
    glm::vec3 localScale_{1.0f};
    // The local matrix but its translation: the turn and the scale, kept until either changes.
    mutable glm::vec4 turn_[3] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    mutable bool turnStale_ = false;
    // Computed when first read: a node starts dirty.
    mutable glm::mat4 world_;
    mutable bool worldDirty_ = true;
    // Dirty by a change that may have moved it along z; the watcher has heard of that.
    mutable bool movedAcrossZ_ = true;
    mutable bool lagging_ = false;
    mutable std::uint64_t worldVersion_ = 0;
    TransformWatcher* watcher_ = nullptr;
    // Set only while the world is stale, so a descendant's world goes through this node's.
    mutable TransformDriver* drivers_[3] = {};
};
