/*
 * Lists a box collider with the engine's physics while it is enabled, and computes the world-space
 * box that ray and contact tests use.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

#include <cmath>

bool Bounds::Contains(glm::vec3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
}

void BoxCollider::OnEnable() {
    Engine::Current().physics().Add(*this);
}

void BoxCollider::OnDisable() {
    Engine::Current().physics().Remove(*this);
}

// Projects the half sizes onto each world axis. A cube of size 2 turned 45 degrees about z gets an
// x extent of 0.707 + 0.707 = 1.414. Absolute values keep a mirrored axis from shrinking the box.
void BoxCollider::RefreshBounds() const {
    const Transform& t = gameObject().transform();
    const glm::mat4& m = t.localToWorld();
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 e = size * 0.5f;
    glm::vec3 extent{0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            extent[row] += std::abs(m[col][row]) * e[col];
        }
    }
    cached_ = {c - extent, c + extent};
    cachedVersion_ = t.worldVersion();
    cachedCenter_ = center;
    cachedSize_ = size;
}
