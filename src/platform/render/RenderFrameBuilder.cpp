#include "platform/render/RenderFrameBuilder.h"

#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/render/WorldTextLayout.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UILayer3D.h"
#include "platform/ui/UIPanel.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace {
// The order batches are drawn in: opaque, blended, additive.
int PassOf(const RenderFrame::Batch& batch) {
    return batch.additive ? 2 : batch.blended ? 1 : 0;
}
} // namespace

RenderFrameBuilder::RenderFrameBuilder(const FontAtlas* font, const MeshLibrary& meshes)
    : meshes_(&meshes) {
    if (font != nullptr) {
        ui_.emplace(*font);
    }
}

const RenderFrame& RenderFrameBuilder::Build(const Scene& scene, const DisplayState& display,
                                             int width, int height) {
    for (RenderFrame::Batch& batch : frame_.batches) {
        batch.instances.clear();
    }
    frame_.uiModels.clear();
    camera_ = nullptr;
    texts_.clear();
    for (const auto& root : scene.roots()) {
        Visit(*root);
    }
    std::erase_if(frame_.batches, [](const RenderFrame::Batch& b) { return b.instances.empty(); });
    std::stable_sort(frame_.batches.begin(), frame_.batches.end(),
                     [](const RenderFrame::Batch& a, const RenderFrame::Batch& b) {
                         return PassOf(a) < PassOf(b);
                     });

    frame_.width = width;
    frame_.height = height;
    frame_.fog = display.fog;
    frame_.fogColor = display.fogColor;
    frame_.fogStart = display.fogStart;
    frame_.fogEnd = display.fogEnd;
    if (camera_ == nullptr) {
        frame_.background = Color::Black();
        frame_.batches.clear();
        texts_.clear();
    } else {
        frame_.background = camera_->backgroundColor();
        frame_.view = ViewMatrix(camera_->gameObject());
        float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
        frame_.projection = glm::perspective(glm::radians(camera_->fieldOfView()), aspect,
                                             camera_->nearClip, camera_->farClip);
    }
    frame_.ui.clear();
    if (ui_) {
        std::vector<UIDrawItem> items;
        AddWorldTexts(items, width, height);
        std::vector<UIDrawItem> widgets = UIDrawList::Collect(scene);
        items.insert(items.end(), std::make_move_iterator(widgets.begin()),
                     std::make_move_iterator(widgets.end()));
        frame_.ui = ui_->Build(items, width, height);
        frame_.font = &ui_->font();
        frame_.icons = &ui_->icons();
    }
    return frame_;
}

// World texts become labels of the canvas at the place and size the camera sees them.
void RenderFrameBuilder::AddWorldTexts(std::vector<UIDrawItem>& items, int width,
                                       int height) const {
    if (width <= 0 || height <= 0 || texts_.empty()) {
        return;
    }
    const WorldTextLayout layout(ui_->font(), frame_.view, frame_.projection, camera_->nearClip,
                                 UICanvas::SizeFor(width, height) * 0.5f);
    for (const TextMesh* text : texts_) {
        layout.Add(*text, items);
    }
}

glm::mat4 RenderFrameBuilder::ViewMatrix(const GameObject& camera) {
    const glm::mat4& world = camera.transform().localToWorld();
    glm::mat4 rigid(1.0f);
    for (int axis = 0; axis < 3; ++axis) {
        rigid[axis] = glm::vec4(glm::normalize(glm::vec3(world[axis])), 0.0f);
    }
    rigid[3] = world[3];
    // The engine's camera looks along its +z; GL's eye looks along -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(rigid);
}

void RenderFrameBuilder::Visit(const GameObject& object) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (camera_ == nullptr) {
        if (const auto* camera = object.GetComponent<Camera>();
            camera != nullptr && camera->isActiveAndEnabled()) {
            camera_ = camera;
        }
    }
    if (const auto* layer = object.GetComponent<UILayer3D>();
        layer && layer->isActiveAndEnabled()) {
        AddUiModels(object);
        return;
    }
    Add(object);
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        Visit(*object.GetChild(i));
    }
}

void RenderFrameBuilder::AddUiModels(const GameObject& object) {
    if (!object.activeInHierarchy()) {
        return;
    }
    const auto* renderer = object.GetComponent<MeshRenderer>();
    if (renderer != nullptr && renderer->isActiveAndEnabled() && !renderer->mesh.empty()) {
        if (const Mesh* mesh = MeshNamed(renderer->mesh, object)) {
            const Material* material = renderer->sharedMaterial().get();
            Color color = material != nullptr ? material->color() : Color::White();
            frame_.uiModels.push_back(
                {mesh, {object.transform().localToWorld(), color}, UIPanel::ClipAbove(object)});
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        AddUiModels(*object.GetChild(i));
    }
}

void RenderFrameBuilder::Add(const GameObject& object) {
    if (const auto* text = object.GetComponent<TextMesh>(); text && text->isActiveAndEnabled()) {
        texts_.push_back(text);
    }
    const auto* renderer = object.GetComponent<MeshRenderer>();
    const bool drawn = renderer != nullptr && renderer->isActiveAndEnabled();
    const Material* material = drawn ? renderer->sharedMaterial().get() : nullptr;
    if (const auto* emitter = object.GetComponent<ParticleSystem>();
        emitter && emitter->isActiveAndEnabled() && emitter->isPlaying()) {
        if (const Mesh* mesh = MeshNamed(emitter->look.mesh, object)) {
            AddParticles(*emitter, *mesh, material);
        }
    }
    // A renderer that names no mesh only holds a colour for others to copy.
    if (!drawn || renderer->mesh.empty()) {
        return;
    }
    if (const Mesh* mesh = MeshNamed(renderer->mesh, object)) {
        Color color = material != nullptr ? material->color() : Color::White();
        AddInstance(*mesh, material, object.transform().localToWorld(), color);
    }
}

void RenderFrameBuilder::AddParticles(const ParticleSystem& emitter, const Mesh& mesh,
                                      const Material* material) {
    const Color base = material != nullptr ? material->color() : Color::White();
    for (const ParticleSystem::Particle& p : emitter.particles()) {
        float fraction = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
        float size = emitter.SizeAt(fraction);
        glm::mat4 model = glm::translate(glm::mat4(1.0f), p.position);
        model = glm::rotate(model, glm::radians(emitter.look.spin * p.age), p.axis);
        model = glm::scale(model, glm::vec3(size));
        Color color{base.r * p.tint.r, base.g * p.tint.g, base.b * p.tint.b,
                    base.a * p.tint.a * emitter.AlphaAt(fraction)};
        AddInstance(mesh, material, model, color);
    }
}

// Something see-through with nothing left to show is skipped.
void RenderFrameBuilder::AddInstance(const Mesh& mesh, const Material* material,
                                     const glm::mat4& model, Color color) {
    const bool additive = material != nullptr && material->additive;
    const bool blended = additive || color.a < 1.0f;
    if (blended && color.a <= 0.0f) {
        return;
    }
    const bool unlit = material != nullptr && material->unlit;
    BatchFor(mesh, blended, additive, unlit).instances.push_back({model, color});
}

const Mesh* RenderFrameBuilder::MeshNamed(const std::string& name, const GameObject& object) {
    const Mesh* mesh = meshes_->Find(name);
    if (mesh == nullptr && unknown_.insert(name).second) {
        Debug::Log("no built-in mesh named '" + name + "' (on " + object.name() + ")");
    }
    return mesh;
}

RenderFrame::Batch& RenderFrameBuilder::BatchFor(const Mesh& mesh, bool blended, bool additive,
                                                 bool unlit) {
    for (RenderFrame::Batch& batch : frame_.batches) {
        if (batch.mesh == &mesh && batch.blended == blended && batch.additive == additive &&
            batch.unlit == unlit) {
            return batch;
        }
    }
    frame_.batches.push_back({&mesh, blended, additive, unlit, {}});
    return frame_.batches.back();
}
