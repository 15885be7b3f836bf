#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TransformWatcher.h"

#include <cstdint>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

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
    if (Same(p, localPosition_)) {
        return;
    }
    localPosition_ = p;
    MarkWorldDirty();
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    if (Same(degrees, localEuler_)) {
        return;
    }
    localEuler_ = degrees;
    MarkWorldDirty();
}

void Transform::SetLocalScale(glm::vec3 s) {
    if (Same(s, localScale_)) {
        return;
    }
    localScale_ = s;
    MarkWorldDirty();
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m = Rotated(m, localEuler_.y, glm::vec3(0, 1, 0));
    m = Rotated(m, localEuler_.x, glm::vec3(1, 0, 0));
    m = Rotated(m, localEuler_.z, glm::vec3(0, 0, 1));
    return localScale_ == glm::vec3(1.0f) ? m : glm::scale(m, localScale_);
}

void Transform::RecomputeWorld() const {
    Transform* up = parent();
    world_ = up != nullptr ? up->localToWorld() * LocalMatrix() : LocalMatrix();
    worldDirty_ = false;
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

void Transform::CopyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localEuler_ = other.localEuler_;
    localScale_ = other.localScale_;
    MarkWorldDirty();
}

// A dirty node's descendants are always dirty too, so the walk stops at the first one.
void Transform::MarkWorldDirty() {
    if (worldDirty_) {
        return;
    }
    worldDirty_ = true;
    if (watcher_ != nullptr) {
        watcher_->WorldChanged(*this);
    }
    for (std::size_t i = 0; i < owner_->childCount(); ++i) {
        owner_->GetChild(i)->transform().MarkWorldDirty();
    }
}
