#include "platform/render/RenderFrameBuilder.h"

#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIDrawList.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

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
    camera_ = nullptr;
    for (const auto& root : scene.roots()) {
        Visit(*root);
    }
    std::erase_if(frame_.batches, [](const RenderFrame::Batch& b) { return b.instances.empty(); });
    std::stable_partition(frame_.batches.begin(), frame_.batches.end(),
                          [](const RenderFrame::Batch& b) { return !b.blended; });

    frame_.width = width;
    frame_.height = height;
    frame_.fog = display.fog;
    frame_.fogColor = display.fogColor;
    frame_.fogStart = display.fogStart;
    frame_.fogEnd = display.fogEnd;
    frame_.ui.clear();
    if (ui_) {
        frame_.ui = ui_->Build(UIDrawList::Collect(scene), width, height);
        frame_.font = &ui_->font();
        frame_.icons = &ui_->icons();
    }
    if (camera_ == nullptr) {
        frame_.background = Color::Black();
        frame_.batches.clear();
        return frame_;
    }
    frame_.background = camera_->backgroundColor();
    frame_.view = ViewMatrix(camera_->gameObject());
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    frame_.projection = glm::perspective(glm::radians(camera_->fieldOfView()), aspect,
                                         camera_->nearClip, camera_->farClip);
    return frame_;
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
    Add(object);
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        Visit(*object.GetChild(i));
    }
}

void RenderFrameBuilder::Add(const GameObject& object) {
    const auto* renderer = object.GetComponent<MeshRenderer>();
    // A renderer that names no mesh only holds a colour for others to copy.
    if (renderer == nullptr || !renderer->isActiveAndEnabled() || renderer->mesh.empty()) {
        return;
    }
    const Mesh* mesh = meshes_->Find(renderer->mesh);
    if (mesh == nullptr) {
        if (unknown_.insert(renderer->mesh).second) {
            Debug::Log("no built-in mesh named '" + renderer->mesh + "' (on " + object.name() +
                       ")");
        }
        return;
    }
    Color color = renderer->sharedMaterial() ? renderer->sharedMaterial()->color() : Color::White();
    BatchFor(*mesh, color.a < 1.0f).instances.push_back({object.transform().localToWorld(), color});
}

RenderFrame::Batch& RenderFrameBuilder::BatchFor(const Mesh& mesh, bool blended) {
    for (RenderFrame::Batch& batch : frame_.batches) {
        if (batch.mesh == &mesh && batch.blended == blended) {
            return batch;
        }
    }
    frame_.batches.push_back({&mesh, blended, {}});
    return frame_.batches.back();
}
