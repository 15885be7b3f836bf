#pragma once

#include "platform/render/Mesh.h"

// The shapes the game draws, made in code. Each fits the unit cube around the origin
// (from -0.5 to 0.5 on every axis), so a node's scale is the shape's size.
class MeshBuilder {
public:
    static Mesh Box(std::string name);
    static Mesh Sphere(std::string name, int rings, int segments);
    static Mesh Cylinder(std::string name, int segments);
    static Mesh Cone(std::string name, int segments);
    static Mesh Torus(std::string name, int rings, int segments);
    static Mesh Icosahedron(std::string name);
    static Mesh Octahedron(std::string name);
    // Upright, with round ends.
    static Mesh Capsule(std::string name, int rings, int segments);
    // A flat square in the x-z plane facing up.
    static Mesh Quad(std::string name);

    // The track's pieces.
    static Mesh Tile();
    // A tank's tile: a basin whose floor lies below its rim.
    static Mesh Tank();
    static Mesh PerfectDot();
    static Mesh JumpPad();
    static Mesh Diamond();
    // A flat paint blot in the x-z plane facing up.
    static Mesh Splash();
    // A five-pointed star standing in the x-y plane, extruded along z.
    static Mesh Star();
};
