/*
 * Builds an indexed triangle list: vertices are appended and indices name them by position. Flat
 * faces get vertices of their own, so neighbours keep separate normals.
 */
#include "platform/render/Mesh.h"

std::uint32_t Mesh::AddVertex(const Vertex& v) {
    vertices_.push_back(v);
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void Mesh::AddIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.insert(indices_.end(), {a, b, c});
}

void Mesh::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    // The three calls may run in any order, yet each index still names its own vertex, so the
    // winding holds.
    AddIndices(AddVertex(a), AddVertex(b), AddVertex(c));
}

void Mesh::AddFlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    AddTriangle({a, n}, {b, n}, {c, n});
}

void Mesh::AddFlatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // Only a, b and c set the normal, so d must lie in their plane.
    glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    std::uint32_t first = AddVertex({a, n});
    AddVertex({b, n});
    AddVertex({c, n});
    AddVertex({d, n});
    AddIndices(first, first + 1, first + 2);
    AddIndices(first, first + 2, first + 3);
}

void Mesh::Append(const Mesh& other, const glm::mat4& placement) {
    auto base = static_cast<std::uint32_t>(vertices_.size());
    // The inverse transpose keeps normals perpendicular under uneven scale; the placement must be
    // invertible.
    glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (const Vertex& v : other.vertices_) {
        vertices_.push_back({glm::vec3(placement * glm::vec4(v.position, 1.0f)),
                             glm::normalize(normals * v.normal)});
    }
    for (std::uint32_t i : other.indices_) {
        // With four vertices already here, the other mesh's index 2 becomes 6.
        indices_.push_back(base + i);
    }
}
