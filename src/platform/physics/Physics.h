#pragma once

#include "platform/physics/RaycastHit.h"

#include <optional>
#include <set>
#include <utility>
#include <vector>

class BoxCollider;

// Ray tests and trigger contacts over the enabled box colliders.
class Physics {
public:
    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);
    // Colliders on an object with a Rigidbody are the ones that meet triggers.
    void RefreshBody(BoxCollider& collider);

    // The nearest collider the ray meets within maxDistance; a collider that contains the
    // origin is not met, as a ray starting inside a box does not see it.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance) const;

    // Reports contacts that began since the last step to both objects' components.
    void StepContacts();

    std::size_t colliderCount() const { return colliders_.size(); }

private:
    std::vector<BoxCollider*> colliders_;
    std::vector<BoxCollider*> bodies_;
    std::set<std::pair<const BoxCollider*, const BoxCollider*>> touching_;
};
