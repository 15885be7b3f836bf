/*
 * Generates shapes as triangle lists, either from shared helpers for walls, discs and rounded
 * surfaces or from flat faces placed corner by corner. The helpers append to the mesh they are
 * given and offset their indices by the vertices already in it, so several parts can be stacked in
 * one mesh. Smooth surfaces share vertices between neighbouring triangles, while flat ones repeat
 * them to keep hard edges. Corner order matters throughout, because it decides which way a
 * triangle faces and, for flat faces, the normal too.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>
#include <vector>

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// Angles run from +x towards +z, so a quarter turn lands on +z. The winding in the code below
// depends on this direction.
glm::vec3 OnCircle(float radius, float angle, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// Step i of a full turn in radians: step 6 of 24 is a quarter turn. Segments must not be zero.
float Angle(int i, int segments) {
    return kTau * static_cast<float>(i) / static_cast<float>(segments);
}

// A ring wall between two heights with smooth sides, its rows of vertices shared; radii
// may differ (a cone's slope).
void AddWall(Mesh& mesh, float bottomRadius, float topRadius, float bottom, float top,
             int segments) {
    // Tilts the normal to stand square on the side. For the cone, (0.5 - 0) / 1 = 0.5, and the
    // normal (1, 0.5) is perpendicular to the side's direction (-0.5, 1). The top must be above
    // the bottom, since equal heights divide by zero.
    float slope = (bottomRadius - topRadius) / (top - bottom);
    auto first = static_cast<std::uint32_t>(mesh.vertices().size());
    // One column more than there are segments: the last repeats the first position, so the index
    // loop needs no wrap-around.
    for (int i = 0; i <= segments; ++i) {
        float a = Angle(i, segments);
        glm::vec3 n = glm::normalize(glm::vec3(std::cos(a), slope, std::sin(a)));
        mesh.AddVertex({OnCircle(bottomRadius, a, bottom), n});
        mesh.AddVertex({OnCircle(topRadius, a, top), n});
    }
    for (int i = 0; i < segments; ++i) {
        // Each column adds a bottom and then a top vertex, so the next column's pair lies two
        // further on. When the top radius is 0, t0 and t1 coincide: the first triangle has no area
        // and the second draws the side.
        std::uint32_t b0 = first + 2 * static_cast<std::uint32_t>(i);
        std::uint32_t t0 = b0 + 1;
        std::uint32_t b1 = b0 + 2;
        std::uint32_t t1 = b0 + 3;
        mesh.AddIndices(b0, t0, t1);
        mesh.AddIndices(b0, t1, b1);
    }
}

// A flat disc as a fan around its centre, sharing the rim.
void AddDisc(Mesh& mesh, float radius, float y, bool facingUp, int segments) {
    // The disc has vertices of its own even where it meets a wall, because its normal is vertical
    // and the wall's is not; sharing them would round off the edge.
    glm::vec3 n(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
    std::uint32_t centre = mesh.AddVertex({glm::vec3(0.0f, y, 0.0f), n});
    for (int i = 0; i < segments; ++i) {
        mesh.AddVertex({OnCircle(radius, Angle(i, segments), y), n});
    }
    for (int i = 0; i < segments; ++i) {
        std::uint32_t p0 = centre + 1 + static_cast<std::uint32_t>(i);
        // The last segment wraps back to the first rim vertex: with 24 segments, i = 23 joins rim
        // vertices 23 and 0.
        std::uint32_t p1 = centre + 1 + static_cast<std::uint32_t>((i + 1) % segments);
        // Rim points run from +x towards +z, which faces down when taken in order, so the upward
        // disc swaps them.
        if (facingUp) {
            mesh.AddIndices(centre, p1, p0);
        } else {
            mesh.AddIndices(centre, p0, p1);
        }
    }
}

// A surface of revolution made of rows: a polar angle from the top (0) to the bottom (pi)
// of a sphere of the given radius, each row shifted up or down. The first and last rows
// are the poles.
struct Row {
    float polar;
    float shift;
};

// Lays out segments + 1 vertices per row and joins neighbouring rows with triangles. The shift
// moves a position but not its normal, so a row can be repeated at another height to form a
// straight side.
void AddRoundRows(Mesh& mesh, const std::vector<Row>& rows, float radius, int segments) {
    auto base = static_cast<std::uint32_t>(mesh.vertices().size());
    for (const Row& row : rows) {
        for (int s = 0; s <= segments; ++s) {
            float a = Angle(s, segments);
            glm::vec3 n(std::sin(row.polar) * std::cos(a), std::cos(row.polar),
                        std::sin(row.polar) * std::sin(a));
            mesh.AddVertex({radius * n + glm::vec3(0.0f, row.shift, 0.0f), n});
        }
    }
    // Row r, column s as a vertex index: with 24 segments and base 0, row 2, column 3 is 2 * 25 +
    // 3 = 53.
    auto at = [base, segments](std::size_t r, int s) {
        return base + static_cast<std::uint32_t>(r * static_cast<std::size_t>(segments + 1) +
                                                 static_cast<std::size_t>(s));
    };
    // Written as r + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // list.
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            // All vertices of the first row sit on the pole, so this triangle would have no area
            // there.
            if (r != 0) {
                mesh.AddIndices(at(r, s), at(r, s + 1), at(r + 1, s));
            }
            // The same holds for the other triangle at the bottom pole. A sphere of 16 rings and
            // 24 segments thus has 2 * 16 * 24 - 2 * 24 = 720 triangles.
            if (r + 2 != rows.size()) {
                mesh.AddIndices(at(r, s + 1), at(r + 1, s + 1), at(r + 1, s));
            }
        }
    }
}

void AddCylinder(Mesh& mesh, float radius, float bottom, float top, int segments) {
    AddWall(mesh, radius, radius, bottom, top, segments);
    AddDisc(mesh, radius, top, true, segments);
    AddDisc(mesh, radius, bottom, false, segments);
}
} // namespace

Mesh MeshBuilder::Box(std::string name) {
    Mesh mesh(std::move(name));
    // Half the edge, so the box spans -0.5 to 0.5. Six quads of four vertices give 24, three at
    // each corner, which keeps the edges sharp.
    const float h = 0.5f;
    // Each face as four corners seen from outside, so the quad faces outward.
    mesh.AddFlatQuad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});     // top
    mesh.AddFlatQuad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}); // bottom
    mesh.AddFlatQuad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});     // right
    mesh.AddFlatQuad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}); // left
    mesh.AddFlatQuad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});     // front
    mesh.AddFlatQuad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}); // back
    return mesh;
}

Mesh MeshBuilder::Sphere(std::string name, int rings, int segments) {
    Mesh mesh(std::move(name));
    std::vector<Row> rows;
    // Rings counts the bands between rows, so there is one row more: 16 rings give 17 rows, with
    // row 8 on the equator. At least 2 are needed, as two pole rows alone make no triangles.
    for (int r = 0; r <= rings; ++r) {
        rows.push_back(
            {std::numbers::pi_v<float> * static_cast<float>(r) / static_cast<float>(rings), 0.0f});
    }
    AddRoundRows(mesh, rows, 0.5f, segments);
    return mesh;
}

Mesh MeshBuilder::Cylinder(std::string name, int segments) {
    Mesh mesh(std::move(name));
    AddCylinder(mesh, 0.5f, -0.5f, 0.5f, segments);
    return mesh;
}

Mesh MeshBuilder::Cone(std::string name, int segments) {
    Mesh mesh(std::move(name));
    // The top radius of 0 draws the wall to a point, so only the base needs a disc.
    AddWall(mesh, 0.5f, 0.0f, -0.5f, 0.5f, segments);
    AddDisc(mesh, 0.5f, -0.5f, false, segments);
    return mesh;
}

// Stands in the x-y plane like a wheel, its hole along z.
Mesh MeshBuilder::Torus(std::string name, int rings, int segments) {
    Mesh mesh(std::move(name));
    // The two radii add up to 0.5, so the ring just reaches the unit cube's sides; the hole's
    // radius is 0.33 - 0.17 = 0.16.
    const float major = 0.33f;
    const float minor = 0.17f;
    for (int r = 0; r <= rings; ++r) {
        float u = Angle(r, rings);
        glm::vec3 centre(major * std::cos(u), major * std::sin(u), 0.0f);
        glm::vec3 out(std::cos(u), std::sin(u), 0.0f);
        for (int s = 0; s <= segments; ++s) {
            float v = Angle(s, segments);
            // The two directions are perpendicular and of unit length, so n is a unit vector
            // without normalizing.
            glm::vec3 n = std::cos(v) * out + std::sin(v) * glm::vec3(0, 0, 1);
            mesh.AddVertex({centre + minor * n, n});
        }
    }
    // Both loops above store a closing row and column, so r + 1 and s + 1 need no wrap-around. No
    // base is added because the mesh started empty.
    auto at = [segments](int r, int s) {
        return static_cast<std::uint32_t>(r * (segments + 1) + s);
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            mesh.AddIndices(at(r, s), at(r + 1, s), at(r + 1, s + 1));
            mesh.AddIndices(at(r, s), at(r + 1, s + 1), at(r, s + 1));
        }
    }
    return mesh;
}

Mesh MeshBuilder::Icosahedron(std::string name) {
    Mesh mesh(std::move(name));
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    // Scales the largest coordinate, t, to 0.5; the coordinates of 1 become about 0.31.
    const float k = 0.5f / t;
    const glm::vec3 v[12] = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                             {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                             {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    // Each triple is ordered to face outward, and AddFlatTriangle takes the normal from that
    // order, so swapping two indices would turn the face inside out.
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (const auto& f : faces) {
        glm::vec3 a = k * v[f[0]];
        glm::vec3 b = k * v[f[1]];
        glm::vec3 c = k * v[f[2]];
        mesh.AddFlatTriangle(a, b, c);
    }
    return mesh;
}

Mesh MeshBuilder::Octahedron(std::string name) {
    Mesh mesh(std::move(name));
    const glm::vec3 top(0, 0.5f, 0);
    const glm::vec3 bottom(0, -0.5f, 0);
    const glm::vec3 rim[4] = {{0.5f, 0, 0}, {0, 0, 0.5f}, {-0.5f, 0, 0}, {0, 0, -0.5f}};
    for (int i = 0; i < 4; ++i) {
        glm::vec3 a = rim[i];
        glm::vec3 b = rim[(i + 1) % 4];
        // The rim runs from +x towards +z, so the upper face takes it backwards and the lower one
        // forwards for both to face outward.
        mesh.AddFlatTriangle(top, b, a);
        mesh.AddFlatTriangle(bottom, a, b);
    }
    return mesh;
}

Mesh MeshBuilder::Capsule(std::string name, int rings, int segments) {
    Mesh mesh(std::move(name));
    const float radius = 0.3f;
    // Half the length of the straight side: 0.2 up plus the cap's 0.3 reaches 0.5.
    const float half = 0.5f - radius;
    // An odd count rounds down, and rings must be at least 2, or the divisions below are by zero.
    const int halfRings = rings / 2;
    std::vector<Row> rows;
    for (int r = 0; r <= halfRings; ++r) {
        rows.push_back({std::numbers::pi_v<float> / 2.0f * static_cast<float>(r) /
                            static_cast<float>(halfRings),
                        half});
    }
    // The equator is added a second time, now shifted down: the band between y = 0.2 and y = -0.2
    // becomes the straight side, with level normals at both ends. With 16 rings there are 9 + 9 =
    // 18 rows.
    for (int r = 0; r <= halfRings; ++r) {
        rows.push_back({std::numbers::pi_v<float> / 2.0f *
                            (1.0f + static_cast<float>(r) / static_cast<float>(halfRings)),
                        -half});
    }
    AddRoundRows(mesh, rows, radius, segments);
    return mesh;
}

Mesh MeshBuilder::Quad(std::string name) {
    Mesh mesh(std::move(name));
    mesh.AddFlatQuad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
    return mesh;
}

Mesh MeshBuilder::Tile() {
    return Box("tile");
}

Mesh MeshBuilder::Tank() {
    Mesh mesh("tank");
    const float h = 0.5f;
    // The opening runs from -0.38 to 0.38, which leaves a rim 0.12 wide, and the floor lies 0.25
    // below it.
    const float inner = 0.38f;
    const float floor = 0.25f;
    // The bottom and four outer sides match the box's; its top face is left out for the opening.
    mesh.AddFlatQuad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});
    mesh.AddFlatQuad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});
    mesh.AddFlatQuad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});
    mesh.AddFlatQuad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});
    mesh.AddFlatQuad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});
    // The rim: four strips around the opening.
    mesh.AddFlatQuad({-h, h, -h}, {-h, h, h}, {-inner, h, inner}, {-inner, h, -inner});
    // The strips are trapezoids that meet along the corner diagonals, so they neither overlap nor
    // leave gaps.
    mesh.AddFlatQuad({-h, h, h}, {h, h, h}, {inner, h, inner}, {-inner, h, inner});
    mesh.AddFlatQuad({h, h, h}, {h, h, -h}, {inner, h, -inner}, {inner, h, inner});
    mesh.AddFlatQuad({h, h, -h}, {-h, h, -h}, {-inner, h, -inner}, {inner, h, -inner});
    // The inner walls face the middle, and the floor faces up.
    mesh.AddFlatQuad({-inner, floor, -inner}, {-inner, floor, inner}, {-inner, h, inner},
                     {-inner, h, -inner});
    mesh.AddFlatQuad({inner, floor, inner}, {inner, floor, -inner}, {inner, h, -inner},
                     {inner, h, inner});
    mesh.AddFlatQuad({-inner, floor, inner}, {inner, floor, inner}, {inner, h, inner},
                     {-inner, h, inner});
    mesh.AddFlatQuad({inner, floor, -inner}, {-inner, floor, -inner}, {-inner, h, -inner},
                     {inner, h, -inner});
    mesh.AddFlatQuad({-inner, floor, -inner}, {-inner, floor, inner}, {inner, floor, inner},
                     {inner, floor, -inner});
    return mesh;
}

Mesh MeshBuilder::PerfectDot() {
    Mesh mesh("perfectDot");
    // Full width but only 0.1 thick, centred on the origin.
    AddCylinder(mesh, 0.5f, -0.05f, 0.05f, 24);
    return mesh;
}

// A spring pad: a wide foot, a narrow spring and a plate on top.
Mesh MeshBuilder::JumpPad() {
    Mesh mesh("jumpPad");
    // The three cylinders meet at y = -0.3 and y = 0.3 and together span the full height. The foot
    // is wider than the spring, so its own top disc covers the ring left showing.
    AddCylinder(mesh, 0.5f, -0.5f, -0.3f, 24);
    AddCylinder(mesh, 0.2f, -0.3f, 0.3f, 16);
    AddCylinder(mesh, 0.45f, 0.3f, 0.5f, 24);
    return mesh;
}

// A cut gem: a flat table, a crown down to the girdle and a pointed pavilion.
Mesh MeshBuilder::Diamond() {
    Mesh mesh("diamond");
    const int facets = 8;
    const float table = 0.25f;
    const float girdle = 0.5f;
    const float top = 0.5f;
    const float belt = 0.1f;
    const glm::vec3 tip(0.0f, -0.5f, 0.0f);
    // Each facet adds a slice of the table, a crown quad and a pavilion triangle, 4 triangles in
    // all and 32 for the gem. The crown quad is flat because its upper and lower edges are
    // parallel.
    for (int i = 0; i < facets; ++i) {
        float a0 = Angle(i, facets);
        float a1 = Angle(i + 1, facets);
        glm::vec3 t0 = OnCircle(table, a0, top);
        glm::vec3 t1 = OnCircle(table, a1, top);
        glm::vec3 g0 = OnCircle(girdle, a0, belt);
        glm::vec3 g1 = OnCircle(girdle, a1, belt);
        mesh.AddFlatTriangle({0.0f, top, 0.0f}, t1, t0);
        mesh.AddFlatQuad(g0, t0, t1, g1);
        mesh.AddFlatTriangle(tip, g0, g1);
    }
    return mesh;
}

// A fan whose rim wobbles, so the blot looks splashed rather than cut out.
Mesh MeshBuilder::Splash() {
    Mesh mesh("splash");
    const int segments = 40;
    auto rim = [](float a) {
        // The weights add up to 1, so the radius stays at or below 0.5; it cannot fall under 0.5 *
        // (0.78 - 0.22) = 0.28. Whole-number multiples of the angle make the rim meet itself after
        // a full turn.
        return 0.5f * (0.78f + 0.14f * std::sin(5.0f * a) + 0.08f * std::cos(9.0f * a));
    };
    glm::vec3 centre(0.0f);
    for (int i = 0; i < segments; ++i) {
        float a0 = Angle(i, segments);
        float a1 = Angle(i + 1, segments);
        // The later rim point comes first so that the fan faces up.
        mesh.AddFlatTriangle(centre, OnCircle(rim(a1), a1, 0.0f), OnCircle(rim(a0), a0, 0.0f));
    }
    return mesh;
}

Mesh MeshBuilder::Star() {
    Mesh mesh("star");
    const int points = 5;
    const float outer = 0.5f;
    const float inner = 0.2f;
    const float depth = 0.15f;
    std::vector<glm::vec2> rim;
    for (int i = 0; i < 2 * points; ++i) {
        // Starts a quarter turn round so that the first point stands straight up; steps are 36
        // degrees, with outer points at even i and inner ones at odd i.
        float a = std::numbers::pi_v<float> / 2.0f + Angle(i, 2 * points);
        float radius = i % 2 == 0 ? outer : inner;
        rim.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    for (std::size_t i = 0; i < rim.size(); ++i) {
        glm::vec2 p0 = rim[i];
        glm::vec2 p1 = rim[(i + 1) % rim.size()];
        // The outline runs anticlockwise seen from +z, so the back face swaps its points and the
        // front keeps them. Fans from the centre can fill this notched outline because every rim
        // point is in straight view of it.
        mesh.AddFlatTriangle({0, 0, -depth}, {p1, -depth}, {p0, -depth});
        mesh.AddFlatTriangle({0, 0, depth}, {p0, depth}, {p1, depth});
        mesh.AddFlatQuad({p0, -depth}, {p1, -depth}, {p1, depth}, {p0, depth});
    }
    return mesh;
}
