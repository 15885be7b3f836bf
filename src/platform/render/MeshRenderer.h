#pragma once

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>

// Draws a built-in mesh (named by the content) with a material.
class MeshRenderer final : public Cloneable<MeshRenderer> {
    // First, to sit in the room a component leaves after its flags.
    bool ownsCopy_ = false;

public:
    MeshRenderer() = default;
    // A copied renderer shares the material but makes its own copy when asked for one.
    MeshRenderer(const MeshRenderer& other)
        : Cloneable(other), mesh(other.mesh), shared_(other.shared_) {}

    std::string mesh;

    const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    // Setting the material it already has copies no pointer: a track's tiles are dressed
    // mostly in the material their template has.
    void SetSharedMaterial(const std::shared_ptr<Material>& material) {
        if (shared_ != material) {
            shared_ = material;
        }
        ownsCopy_ = false;
    }
    void SetSharedMaterial(std::shared_ptr<Material>&& material);
    // This renderer's own copy, made on first use; recolouring it leaves the shared one alone.
    Material& material();
    bool hasOwnMaterial() const { return ownsCopy_; }

private:
    std::shared_ptr<Material> shared_;
};
