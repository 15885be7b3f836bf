#pragma once

#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/ZCellIndex.h"
#include "platform/scene/TransformWatcher.h"

#include <optional>
#include <utility>
#include <vector>

class GameObject;

// Ray tests and trigger contacts over the enabled box colliders.
class Physics : private TransformWatcher {
public:
    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);
    // Colliders on an object with a Rigidbody are the ones that meet triggers.
    void RefreshBody(BoxCollider& collider);
    // Told by a Rigidbody when it goes live or stops, so a collider need not look for one.
    void SetBody(const GameObject& object, bool isBody);

    // The nearest collider the ray meets within maxDistance; a collider that contains the
    // origin is not met, as a ray starting inside a box does not see it. Of equally near
    // ones, the one enabled first.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance) const;

    // Reports contacts that began since the last step to both objects' components.
    void StepContacts();

    std::size_t colliderCount() const { return colliders_.size() - vacant_; }

private:
    void WorldChanged(Transform& transform, bool acrossZ) override;
    void Unwatch(GameObject& object);
    bool IsBodyObject(const GameObject& object) const;
    void CompactIfSparse();
    void RefileTriggers();
    // The colliders the body may touch: those whose span along z meets its own.
    const std::vector<BoxCollider*>& Reachable(const BoxCollider& body);

    // In the order they were enabled. A removed collider leaves a null until the list is
    // compacted, so taking a whole track away costs linear time, not quadratic.
    std::vector<BoxCollider*> colliders_;
    std::size_t vacant_ = 0;
    // Straight-down rays (every landing) look only at the boxes near them.
    mutable ZCellIndex downward_{&BoxCollider::rayPlace_};
    std::vector<BoxCollider*> bodies_;
    // The enabled triggers, filed again after every change of the collider set; a
    // collider's isTrigger is read then, so it is set before the collider is enabled or in
    // the same frame. A body looks only at the triggers near it.
    ZCellIndex triggers_{&BoxCollider::triggerPlace_};
    bool triggersStale_ = true;
    std::vector<BoxCollider*> reachable_;
    std::vector<const GameObject*> bodyObjects_;
    // Contacts are few, so plain lists, kept from frame to frame, keep a step off the heap.
    std::vector<std::pair<const BoxCollider*, const BoxCollider*>> touching_;
    std::vector<std::pair<const BoxCollider*, const BoxCollider*>> touchingNow_;
    std::vector<std::pair<BoxCollider*, BoxCollider*>> began_;
};
