#pragma once

#include <cstdint>
#include <glm/glm.hpp>

class GameObject;
class TransformWatcher;

// Local position, Euler rotation (degrees, applied Z then X then Y as engines of this kind
// do) and scale; world values go through the parents. The world matrix is cached and
// recomputed only after a change to this node or an ancestor.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    glm::vec3 localPosition() const { return localPosition_; }
    glm::vec3 localEulerAngles() const { return localEuler_; }
    glm::vec3 localScale() const { return localScale_; }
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

    void CopyLocalFrom(const Transform& other);
    // acrossZ false promises that no world z of the node or its descendants changes.
    void MarkWorldDirty(bool acrossZ = true) {
        if (!worldDirty_ || (acrossZ && !movedAcrossZ_)) {
            SpreadWorldDirty(acrossZ);
        }
    }

    // One watcher at most; a copy of the object is not watched.
    void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
    TransformWatcher* watcher() const { return watcher_; }

private:
    void RecomputeWorld() const;
    bool MovesAcrossZ(glm::vec3 from, glm::vec3 to) const;
    void SpreadWorldDirty(bool acrossZ);

    GameObject* owner_;
    glm::vec3 localPosition_{0.0f};
    glm::vec3 localEuler_{0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool worldDirty_ = true;
    // Dirty by a change that may have moved it along z; the watcher has heard of that.
    mutable bool movedAcrossZ_ = true;
    mutable std::uint64_t worldVersion_ = 0;
    TransformWatcher* watcher_ = nullptr;
};
