/*
 * Builds the whole set of meshes once, on first use, and then serves lookups by name from a map
 * that stays unchanged.
 */
#include "platform/render/MeshLibrary.h"

#include "platform/render/MeshBuilder.h"

MeshLibrary::MeshLibrary() {
    for (Mesh mesh :
         {MeshBuilder::Tile(), MeshBuilder::Tank(), MeshBuilder::PerfectDot(),
          MeshBuilder::JumpPad(), MeshBuilder::Diamond(), MeshBuilder::Splash(),
          MeshBuilder::Star(), MeshBuilder::Sphere("sphere", 16, 24), MeshBuilder::Box("cube"),
          MeshBuilder::Cylinder("cylinder", 24), MeshBuilder::Cone("cone", 24),
          MeshBuilder::Torus("torus", 32, 12), MeshBuilder::Icosahedron("icosahedron"),
          MeshBuilder::Octahedron("octahedron"), MeshBuilder::Capsule("capsule", 16, 24),
          MeshBuilder::Quad("quad")}) {
        // The key is copied out before the mesh, with the name inside it, is moved away. Were a
        // name to repeat, emplace would keep the first mesh.
        std::string name = mesh.name();
        meshes_.emplace(std::move(name), std::move(mesh));
    }
}

const MeshLibrary& MeshLibrary::BuiltIn() {
    // C++ initializes a local static once, even when threads race to the first call.
    static const MeshLibrary library;
    return library;
}

const Mesh* MeshLibrary::Find(std::string_view name) const {
    auto it = meshes_.find(name);
    // The pointer stays valid for the library's lifetime, as map nodes do not move.
    return it != meshes_.end() ? &it->second : nullptr;
}

std::vector<std::string> MeshLibrary::Names() const {
    std::vector<std::string> names;
    // Names come out in sorted order, as the map keeps them.
    for (const auto& [name, mesh] : meshes_) {
        names.push_back(name);
    }
    return names;
}
