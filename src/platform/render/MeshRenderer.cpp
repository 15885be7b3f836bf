/*
 * Gives a renderer a material of its own on demand, until a shared one is set again.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/scene/GameObject.h"

#include <utility>

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material>&& material) {
    shared_ = std::move(material);
    ownsCopy_ = false;
}

Material& MeshRenderer::material() {
    if (!shared_) {
        shared_ = std::make_shared<Material>(gameObject().name());
        // A fresh material is already private, so the copy below is skipped.
        ownsCopy_ = true;
    }
    if (!ownsCopy_) {
        shared_ = shared_->Copy(gameObject().name() + "/" + shared_->name());
        ownsCopy_ = true;
    }
    return *shared_;
}
