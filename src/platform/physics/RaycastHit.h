/*
 * Carries what a ray met, where, and how far away.
 */
#pragma once

#include <glm/glm.hpp>

class BoxCollider;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};
