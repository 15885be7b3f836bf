#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

// Triangles with a normal per vertex in the engine's axes (x right, y up, z forward). A
// triangle (a, b, c) faces where cross(b - a, c - a) points.
class Mesh {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };

    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // A flat-shaded triangle: the normal is the face's own.
    void AddFlatTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    void AddFlatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    std::uint32_t AddVertex(const Vertex& v);
    void AddIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Appends another mesh moved by the given matrix.
    void Append(const Mesh& other, const glm::mat4& placement);

private:
    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};
