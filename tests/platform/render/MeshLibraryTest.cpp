/*
 * Checks the geometry of the built-in meshes, found by name through MeshLibrary::BuiltIn(). Some
 * tests walk the whole library for index range, size and normals; others take named groups of
 * shapes and check which way their faces point. Triangles are read as three consecutive indices,
 * and FaceNormal and Centroid work out the direction and middle of one from the position of its
 * first index.
 */
#include "platform/render/MeshLibrary.h"

#include <gtest/gtest.h>
#include <set>

namespace {
// The cross product of two edges points to the side from which the corners run counter-clockwise,
// so swapping two indices flips it. It is not normalised: its length is twice the area of the
// triangle, and near zero means a triangle collapsed to a line or point.
glm::vec3 FaceNormal(const Mesh& mesh, std::size_t first) {
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    glm::vec3 a = v[i[first]].position;
    return glm::cross(v[i[first + 1]].position - a, v[i[first + 2]].position - a);
}

glm::vec3 Centroid(const Mesh& mesh, std::size_t first) {
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    return (v[i[first]].position + v[i[first + 1]].position + v[i[first + 2]].position) / 3.0f;
}

TEST(MeshLibraryTest, EveryNameTheContentUsesIsBuiltIn) {
    const char* names[] = {"tile",   "tank", "perfectDot",  "jumpPad", "diamond",    "splash",
                           "sphere", "cube", "cylinder",    "torus",   "octahedron", "capsule",
                           "star",   "cone", "icosahedron", "quad"};
    for (const char* name : names) {
        const Mesh* mesh = MeshLibrary::BuiltIn().Find(name);
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_EQ(mesh->name(), name);
        EXPECT_FALSE(mesh->indices().empty()) << name;
    }
    // Lookup is case sensitive. The size check below makes the list above complete in both
    // directions, so a new built-in mesh has to be added to it.
    EXPECT_EQ(MeshLibrary::BuiltIn().Find("Tile"), nullptr);
    EXPECT_EQ(MeshLibrary::BuiltIn().Names().size(), std::size(names));
}

TEST(MeshLibraryTest, MeshesFitTheUnitCubeAndIndicesAreInRange) {
    for (const std::string& name : MeshLibrary::BuiltIn().Names()) {
        const Mesh& mesh = *MeshLibrary::BuiltIn().Find(name);
        ASSERT_EQ(mesh.indices().size() % 3, 0u) << name;
        for (std::uint32_t index : mesh.indices()) {
            ASSERT_LT(index, mesh.vertices().size()) << name;
        }
        // Starting from the wrong ends lets the first vertex set both bounds.
        glm::vec3 low(1e9f), high(-1e9f);
        for (const Mesh::Vertex& v : mesh.vertices()) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << name;
        }
        EXPECT_GE(low.x, -0.5f - 1e-5f) << name;
        EXPECT_GE(low.y, -0.5f - 1e-5f) << name;
        EXPECT_GE(low.z, -0.5f - 1e-5f) << name;
        EXPECT_LE(high.x, 0.5f + 1e-5f) << name;
        EXPECT_LE(high.y, 0.5f + 1e-5f) << name;
        EXPECT_LE(high.z, 0.5f + 1e-5f) << name;
        // Filling most of the cube along its widest axis, so a node's scale is its size.
        EXPECT_GT(glm::max(high.x - low.x, glm::max(high.y - low.y, high.z - low.z)), 0.9f) << name;
    }
}

// Light and fog rely on normals that agree with the faces they sit on.
TEST(MeshLibraryTest, VertexNormalsAgreeWithTheirFaces) {
    for (const std::string& name : MeshLibrary::BuiltIn().Names()) {
        const Mesh& mesh = *MeshLibrary::BuiltIn().Find(name);
        for (std::size_t f = 0; f < mesh.indices().size(); f += 3) {
            glm::vec3 face = FaceNormal(mesh, f);
            // Collapsed triangles have no direction, and normalising a zero vector would give NaN,
            // which fails the comparison below.
            if (glm::length(face) < 1e-7f) {
                continue;
            }
            for (std::size_t k = 0; k < 3; ++k) {
                const glm::vec3& normal = mesh.vertices()[mesh.indices()[f + k]].normal;
                // A positive dot product allows a smooth normal to lean away from its face, but by
                // less than 90 degrees.
                ASSERT_GT(glm::dot(normal, glm::normalize(face)), 0.0f)
                    << name << " triangle " << f / 3;
            }
        }
    }
}

TEST(MeshLibraryTest, ClosedShapesFaceOutward) {
    // The torus is not listed because the faces around its hole point towards the middle and would
    // fail this check.
    const char* convex[] = {"tile",        "cube",    "sphere",  "cylinder",   "cone", "octahedron",
                            "icosahedron", "capsule", "diamond", "perfectDot", "star"};
    for (const char* name : convex) {
        const Mesh& mesh = *MeshLibrary::BuiltIn().Find(name);
        for (std::size_t f = 0; f < mesh.indices().size(); f += 3) {
            glm::vec3 face = FaceNormal(mesh, f);
            if (glm::length(face) < 1e-7f) {
                continue;
            }
            // Seen from the origin, the centroid gives the way out. A cube face at x = 0.5 has a
            // normal along +x and a positive product; with its winding reversed the product is
            // negative.
            ASSERT_GT(glm::dot(face, Centroid(mesh, f)), 0.0f) << name << " triangle " << f / 3;
        }
    }
}

TEST(MeshLibraryTest, FlatPiecesFaceUp) {
    for (const char* name : {"splash", "quad"}) {
        const Mesh& mesh = *MeshLibrary::BuiltIn().Find(name);
        for (const Mesh::Vertex& v : mesh.vertices()) {
            EXPECT_EQ(v.position.y, 0.0f) << name;
            EXPECT_NEAR(glm::distance(v.normal, glm::vec3(0, 1, 0)), 0.0f, 1e-6f) << name;
        }
    }
}

TEST(MeshLibraryTest, TankFloorLiesBelowItsRim) {
    const Mesh& tank = *MeshLibrary::BuiltIn().Find("tank");
    // The set merges only exactly equal heights, so the vertices of the floor must share one value
    // and those of the rim another. Being sorted, it has the floor first and the rim last.
    std::set<float> upHeights;
    for (const Mesh::Vertex& v : tank.vertices()) {
        if (v.normal.y > 0.999f) {
            upHeights.insert(v.position.y);
        }
    }
    ASSERT_EQ(upHeights.size(), 2u);
    EXPECT_LT(*upHeights.begin(), 0.5f);
    EXPECT_EQ(*upHeights.rbegin(), 0.5f);
}
} // namespace
