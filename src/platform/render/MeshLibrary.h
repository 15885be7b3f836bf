#pragma once

#include "platform/render/Mesh.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The built-in meshes by the names the content gives a MeshRenderer: the track's "tile",
// "tank", "perfectDot", "jumpPad", "diamond" and "splash", and the shapes "sphere",
// "cube", "cylinder", "cone", "torus", "icosahedron", "octahedron", "capsule", "star" and
// "quad". Built once, never changed.
class MeshLibrary {
public:
    static const MeshLibrary& BuiltIn();

    // Null for a name the library does not know.
    const Mesh* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    MeshLibrary();

    std::map<std::string, Mesh, std::less<>> meshes_;
};
