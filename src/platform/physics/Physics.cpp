/*
 * Enabled box colliders sit in one list in the order they were added, and Add and Remove keep the
 * z indexes, the transform's watcher and the body list in step with it. Moves reach the indexes
 * through WorldChanged. Raycast picks the nearest hit from that list or, straight down, from an
 * index. StepContacts files the triggers, gathers the overlapping pairs around each body, compares
 * them with the previous step's and then notifies both objects of the new ones.
 */
#include "platform/physics/Physics.h"

#include "platform/event/Dispatch.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>

namespace {
// Slab test along a unit direction (inverse given per axis); the entry distance, if any.
// A box that contains the origin, faces included, is not met.
std::optional<float> Enter(const Bounds& box, glm::vec3 origin, glm::vec3 dir, glm::vec3 inv) {
    float near = -std::numeric_limits<float>::max();
    float far = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces the inverse is huge or infinite, and zero times infinity
        // would be NaN, so the origin just has to lie between them.
        if (std::abs(dir[axis]) < 1e-12f) {
            if (origin[axis] < box.min[axis] || origin[axis] > box.max[axis]) {
                return std::nullopt;
            }
            continue;
        }
        float t1 = (box.min[axis] - origin[axis]) * inv[axis];
        float t2 = (box.max[axis] - origin[axis]) * inv[axis];
        // The ray is inside the box from the latest entry to the earliest exit. Along one axis, a
        // box from 2 to 4 seen from 0 gives near 2 and far 4.
        near = std::max(near, std::min(t1, t2));
        far = std::min(far, std::max(t1, t2));
        if (near > far) {
            return std::nullopt;
        }
    }
    // A box wholly behind the origin also ends up here, with a negative entry.
    if (near <= 0.0f) {
        return std::nullopt;
    }
    return near;
}

// Two bodies meet from both sides; either way round it is one contact, reported once.
std::pair<const BoxCollider*, const BoxCollider*> ContactKey(const BoxCollider* a,
                                                             const BoxCollider* b) {
    // std::less orders unrelated pointers consistently, which a plain < does not promise.
    return std::less<const BoxCollider*>{}(a, b) ? std::pair{a, b} : std::pair{b, a};
}

bool Contains(const std::vector<std::pair<const BoxCollider*, const BoxCollider*>>& contacts,
              std::pair<const BoxCollider*, const BoxCollider*> key) {
    return std::find(contacts.begin(), contacts.end(), key) != contacts.end();
}

void NotifyContact(BoxCollider& self, BoxCollider& other) {
    const auto& components = self.gameObject().components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        // Asked just before each call, so a component that an earlier handler disabled is not
        // told.
        if (c->isActiveAndEnabled()) {
            Dispatch("OnTriggerEnter", [c, &other] { c->OnTriggerEnter(other); });
        }
    }
}
} // namespace

// A collider not yet listed is in no list of bodies either.
void Physics::Add(BoxCollider& collider) {
    // Adding twice must not list the collider twice; only its place among the bodies is looked at
    // again.
    if (collider.listSlot_ != BoxCollider::kUnlisted) {
        RefreshBody(collider);
        return;
    }
    // Must come before the slot is taken, since compacting shortens the list and renumbers it.
    if (vacant_ > 0) {
        CompactIfSparse();
    }
    collider.listSlot_ = colliders_.size();
    colliders_.push_back(&collider);
    triggersStale_ = true;
    downward_.Add(collider);
    collider.transform().SetWatcher(this);
    if (IsBodyObject(collider.gameObject())) {
        bodies_.push_back(&collider);
    }
}

bool Physics::IsBodyObject(const GameObject& object) const {
    return std::find(bodyObjects_.begin(), bodyObjects_.end(), &object) != bodyObjects_.end();
}

// Files nothing itself: the indexes note the box and place it at their next query, so several
// moves between queries cost one placing.
void Physics::WorldChanged(Transform& transform, bool acrossZ) {
    for (const auto& component : transform.gameObject().components()) {
        if (IsExactly<BoxCollider>(*component)) {
            auto& box = static_cast<BoxCollider&>(*component);
            if (box.listSlot_ != BoxCollider::kUnlisted) {
                downward_.Moved(box, acrossZ);
            }
            if (triggers_.Has(box)) {
                triggers_.Moved(box, acrossZ);
            }
        }
    }
}

// Only while the object has a listed collider.
void Physics::Unwatch(GameObject& object) {
    for (const auto& component : object.components()) {
        if (IsExactly<BoxCollider>(*component) &&
            static_cast<const BoxCollider&>(*component).listSlot_ != BoxCollider::kUnlisted) {
            return;
        }
    }
    Transform& transform = object.transform();
    // A watcher set by someone else is left alone.
    if (transform.watcher() == this) {
        transform.SetWatcher(nullptr);
    }
}

// Compacting keeps the order, so which of two equally near boxes a ray meets never
// depends on what was removed before.
void Physics::CompactIfSparse() {
    // With 10 slots, 4 empty ones are left in place and 5 are squeezed out, so the linear pass is
    // paid for by the removals before it.
    if (vacant_ == 0 || vacant_ * 2 < colliders_.size()) {
        return;
    }
    std::erase(colliders_, nullptr);
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        // Remove finds a collider by its slot, so each one has to match its new position.
        colliders_[i]->listSlot_ = i;
    }
    vacant_ = 0;
}

void Physics::RefreshBody(BoxCollider& collider) {
    // Erasing first keeps a collider from standing in the list twice, and drops one whose object
    // is no longer a body.
    std::erase(bodies_, &collider);
    if (collider.listSlot_ != BoxCollider::kUnlisted && IsBodyObject(collider.gameObject())) {
        bodies_.push_back(&collider);
    }
}

// Changes only the set of objects; the caller follows with RefreshBody for the object's colliders
// to bring bodies_ into line.
void Physics::SetBody(const GameObject& object, bool isBody) {
    std::erase(bodyObjects_, &object);
    if (isBody) {
        bodyObjects_.push_back(&object);
    }
}

// Only a listed collider is a body or in a contact.
void Physics::Remove(BoxCollider& collider) {
    if (collider.listSlot_ == BoxCollider::kUnlisted) {
        return;
    }
    // A null instead of an erase leaves the slots of all other colliders valid.
    colliders_[collider.listSlot_] = nullptr;
    collider.listSlot_ = BoxCollider::kUnlisted;
    ++vacant_;
    triggersStale_ = true;
    downward_.Remove(collider);
    if (triggers_.Has(collider)) {
        triggers_.Remove(collider);
    }
    // Needs the slot cleared above, or this collider would itself count as a reason to keep
    // watching.
    Unwatch(collider.gameObject());
    if (!bodies_.empty()) {
        std::erase(bodies_, &collider);
    }
    // Forgetting its contacts means a collider that is enabled again while still overlapping is
    // reported as a new contact.
    if (!touching_.empty()) {
        std::erase_if(touching_, [&collider](const auto& pair) {
            return pair.first == &collider || pair.second == &collider;
        });
    }
}

std::optional<RaycastHit> Physics::Raycast(glm::vec3 origin, glm::vec3 direction,
                                           float maxDistance) const {
    float length = glm::length(direction);
    if (length <= 0.0f) {
        return std::nullopt;
    }
    // With a unit direction the distances are in world units, whatever the length of the vector
    // passed in.
    glm::vec3 dir = direction / length;
    glm::vec3 inv = 1.0f / dir;
    // Such a ray keeps its z, so only boxes whose span holds origin.z can be met. The zeros are
    // exact: a slightly tilted ray could leave that z and looks at the whole list.
    const bool straightDown =
        dir.x == 0.0f && dir.z == 0.0f && dir.y < 0.0f && ZCellIndex::Indexable(origin.z);
    const std::vector<BoxCollider*>& candidates =
        straightDown ? downward_.Near(origin.z, origin.z) : colliders_;
    BoxCollider* nearest = nullptr;
    float distance = 0.0f;
    for (BoxCollider* collider : candidates) {
        if (collider == nullptr) {
            continue;
        }
        std::optional<float> t = Enter(collider->worldBounds(), origin, dir, inv);
        // The first hit may lie at exactly maxDistance; later ones must be strictly nearer, so of
        // two boxes at distance 3 the earlier in the list stays.
        if (t && (nearest == nullptr ? *t <= maxDistance : *t < distance)) {
            nearest = collider;
            distance = *t;
        }
    }
    if (nearest == nullptr) {
        return std::nullopt;
    }
    return RaycastHit{nearest, origin + dir * distance, distance};
}

// A collider's isTrigger counts as it was when the collider set last changed.
void Physics::RefileTriggers() {
    if (!triggersStale_) {
        return;
    }
    for (BoxCollider* collider : colliders_) {
        // Only colliders whose flag disagrees with their filing are touched; removed ones already
        // left triggers_ in Remove.
        if (collider != nullptr && collider->isTrigger != triggers_.Has(*collider)) {
            if (collider->isTrigger) {
                triggers_.Add(*collider);
            } else {
                triggers_.Remove(*collider);
            }
        }
    }
    triggersStale_ = false;
}

// A body that is not a trigger itself can only meet triggers, which are few. A body too long
// for the cells looks at every collider.
const std::vector<BoxCollider*>& Physics::Reachable(const BoxCollider& body) {
    // The result is a buffer that a later query overwrites, so it is used up before the next body
    // asks. It narrows by z alone; the caller still tests the full boxes.
    const Bounds& reach = body.worldBounds();
    ZCellIndex& index = body.isTrigger ? downward_ : triggers_;
    if (ZCellIndex::Spannable(reach.min.z, reach.max.z)) {
        return index.Near(reach.min.z, reach.max.z);
    }
    reachable_.clear();
    std::copy_if(colliders_.begin(), colliders_.end(), std::back_inserter(reachable_),
                 [&body, this](BoxCollider* c) {
                     return c != nullptr && (body.isTrigger || triggers_.Has(*c));
                 });
    return reachable_;
}

void Physics::StepContacts() {
    RefileTriggers();
    touchingNow_.clear();
    began_.clear();
    for (BoxCollider* body : bodies_) {
        for (BoxCollider* other : Reachable(*body)) {
            if (other == body || !(other->isTrigger || body->isTrigger) ||
                &other->gameObject() == &body->gameObject()) {
                continue;
            }
            if (!body->worldBounds().Intersects(other->worldBounds())) {
                continue;
            }
            auto key = ContactKey(body, other);
            // When both colliders are bodies, the pair turns up once from each side.
            if (Contains(touchingNow_, key)) {
                continue;
            }
            touchingNow_.push_back(key);
            if (!Contains(touching_, key)) {
                began_.emplace_back(body, other);
            }
        }
    }
    // Swapped before anyone is notified, so a handler that removes a collider erases it from the
    // current contacts. Pairs that parted are gone from the set and count as new when they meet
    // again.
    touching_.swap(touchingNow_);
    // Handlers run only after the loops over bodies_ and the candidates are done, as they may add
    // or remove colliders.
    for (std::size_t i = 0; i < began_.size(); ++i) {
        auto [body, other] = began_[i];
        NotifyContact(*body, *other);
        NotifyContact(*other, *body);
    }
}
