#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

void Transform::SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    MarkWorldDirty();
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    localEuler_ = degrees;
    MarkWorldDirty();
}

void Transform::SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    MarkWorldDirty();
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m = glm::rotate(m, glm::radians(localEuler_.y), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(localEuler_.x), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(localEuler_.z), glm::vec3(0, 0, 1));
    return glm::scale(m, localScale_);
}

void Transform::RecomputeWorld() const {
    Transform* up = parent();
    world_ = up != nullptr ? up->localToWorld() * LocalMatrix() : LocalMatrix();
    worldDirty_ = false;
    // Versions are unique across all transforms, so a copied cache never looks fresh.
    static std::uint64_t lastVersion = 0;
    worldVersion_ = ++lastVersion;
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
    for (std::size_t i = 0; i < owner_->childCount(); ++i) {
        owner_->GetChild(i)->transform().MarkWorldDirty();
    }
}
