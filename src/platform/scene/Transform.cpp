#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TransformDriver.h"
#include "platform/scene/TransformWatcher.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

namespace {
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Bit for bit, so that setting -0 over 0 (or a NaN) still counts as a change.
bool Same(glm::vec3 a, glm::vec3 b) {
    for (int i = 0; i < 3; ++i) {
        if (Bits(a[i]) != Bits(b[i])) {
            return false;
        }
    }
    return true;
}

// A turn by 0 and a scale by 1 leave the matrix as it is, so they are skipped.
glm::mat4 Rotated(const glm::mat4& m, float degrees, glm::vec3 axis) {
    return degrees == 0.0f ? m : glm::rotate(m, glm::radians(degrees), axis);
}
} // namespace

void Transform::SetLocalPosition(glm::vec3 p) {
    CatchUp();
    if (Same(p, localPosition_)) {
        return;
    }
    // Once every watcher has heard of a move along z there is nothing more to tell it.
    const bool acrossZ = (worldDirty_ && movedAcrossZ_) || MovesAcrossZ(localPosition_, p);
    localPosition_ = p;
    MarkWorldDirty(acrossZ);
}

void Transform::Lag(TransformDriver& driver, Local value, bool acrossZ) {
    TransformDriver*& slot = drivers_[static_cast<int>(value)];
    if (slot != nullptr && slot != &driver) {
        TransformDriver* other = std::exchange(slot, nullptr);
        other->Deliver();
    }
    slot = &driver;
    lagging_ = true;
    MarkWorldDirty(acrossZ);
}

// The deliveries change this node, which must not ask them again; the values are apart, so the
// order does not matter.
void Transform::Deliver() const {
    TransformDriver* held[3] = {drivers_[0], drivers_[1], drivers_[2]};
    drivers_[0] = drivers_[1] = drivers_[2] = nullptr;
    lagging_ = false;
    for (TransformDriver* driver : held) {
        if (driver != nullptr) {
            driver->Deliver();
        }
    }
}

bool Transform::WouldMoveAcrossZ(glm::vec3 p) const {
    return MovesAcrossZ(localPosition_, p);
}

// The local position is the translation of the local matrix, and the world z of a point is
// the parent's z row times it: an axis whose entry in that row is zero adds a zero to the
// sum, whatever the (finite) coordinate, so changing such coordinates leaves every world z
// below this node as it was.
bool Transform::MovesAcrossZ(glm::vec3 from, glm::vec3 to) const {
    const Transform* up = parent();
    for (int axis = 0; axis < 3; ++axis) {
        if (from[axis] == to[axis]) {
            continue;
        }
        const float weight =
            up != nullptr ? up->localToWorld()[axis][2] : (axis == 2 ? 1.0f : 0.0f);
        if (weight != 0.0f || !std::isfinite(from[axis]) || !std::isfinite(to[axis])) {
            return true;
        }
    }
    return false;
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    CatchUp();
    if (Same(degrees, localEuler_)) {
        return;
    }
    localEuler_ = degrees;
    turnStale_ = true;
    MarkWorldDirty();
}

void Transform::SetLocalScale(glm::vec3 s) {
    CatchUp();
    if (Same(s, localScale_)) {
        return;
    }
    localScale_ = s;
    turnStale_ = true;
    MarkWorldDirty();
}

// Turns and scales never read the translation column, so the rest of the matrix, worked out
// from the identity's, is the same whatever the position is.
glm::mat4 Transform::LocalMatrix() const {
    CatchUp();
    if (turnStale_) {
        RecomputeTurn();
    }
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m[0] = turn_[0];
    m[1] = turn_[1];
    m[2] = turn_[2];
    return m;
}

void Transform::RecomputeTurn() const {
    glm::mat4 m = Rotated(glm::mat4(1.0f), localEuler_.y, glm::vec3(0, 1, 0));
    m = Rotated(m, localEuler_.x, glm::vec3(1, 0, 0));
    m = Rotated(m, localEuler_.z, glm::vec3(0, 0, 1));
    if (localScale_ != glm::vec3(1.0f)) {
        m = glm::scale(m, localScale_);
    }
    turn_[0] = m[0];
    turn_[1] = m[1];
    turn_[2] = m[2];
    turnStale_ = false;
}

void Transform::RecomputeWorld() const {
    CatchUp();
    Transform* up = parent();
    world_ = up != nullptr ? up->localToWorld() * LocalMatrix() : LocalMatrix();
    worldDirty_ = false;
    movedAcrossZ_ = false;
    // Versions are unique across the scene's transforms, so a copied cache never looks fresh.
    worldVersion_ = owner_->scene().NextWorldVersion();
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorld()[3]);
}

void Transform::SetPosition(glm::vec3 world) {
    Transform* up = parent();
    if (up == nullptr) {
        SetLocalPosition(world);
        return;
    }
    SetLocalPosition(glm::vec3(glm::inverse(up->localToWorld()) * glm::vec4(world, 1.0f)));
}

glm::vec3 Transform::lossyScale() const {
    const glm::mat4& m = localToWorld();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
            glm::length(glm::vec3(m[2]))};
}

Transform* Transform::parent() const {
    GameObject* up = owner_->parent();
    return up != nullptr ? &up->transform() : nullptr;
}

// A dirty node's descendants are always dirty too, and moved across z if it was, so the walk
// stops at the first one that already is.
void Transform::SpreadWorldDirty(bool acrossZ) {
    worldDirty_ = true;
    movedAcrossZ_ = acrossZ;
    if (watcher_ != nullptr) {
        watcher_->WorldChanged(*this, acrossZ);
    }
    for (const auto& child : owner_->children_) {
        child->transform_.MarkWorldDirty(acrossZ);
    }
}
