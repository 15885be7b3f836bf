/*
 * Turns a scene into one RenderFrame that is kept and refilled on each Build. Visit walks the tree
 * once, choosing the camera and gathering batches, shadows, world texts and the models of 3D UI
 * layers. Build then drops empty batches, sorts the rest by pass and sets the camera's matrices,
 * which the world texts need before BuildUi weaves widgets and models together. The returned
 * reference is to the builder's own frame, so the next Build overwrites it.
 */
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
#include <span>

namespace {
// The order batches are drawn in: opaque, blended, additive.
int PassOf(const RenderFrame::Batch& batch) {
    // Additive is tested first because an additive batch is marked blended too.
    return batch.additive ? 2 : batch.blended ? 1 : 0;
}

// The rim's width in world units, and how dark it is against its shape's colour.
constexpr float kOutlineWidth = 0.035f;
constexpr float kOutlineShade = 0.3f;
// A shadow reaches a little past its caster, so it shows round a shape resting on a surface.
constexpr float kShadowReach = 1.2f;

// The shell of a mesh that fits the unit cube, grown by the rim's width on every side.
glm::mat4 OutlineShell(const glm::mat4& model) {
    glm::vec3 grow(1.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const float size = glm::length(glm::vec3(model[axis]));
        // The rim is in world units, so the growth is divided by the axis's world size. An axis 2
        // long grows by 1.035 to 2.07, which is 0.035 more at each end. A flattened axis keeps a
        // factor of 1 to avoid dividing by zero.
        grow[axis] = size > 0.0f ? 1.0f + 2.0f * kOutlineWidth / size : 1.0f;
    }
    return glm::scale(model, grow);
}

// The lengths of the matrix columns are the shape's sizes. A unit ball centred at y = 2 has its
// foot at y = 1.5 and a shadow radius of 0.5 * 1 * 1.2 = 0.6.
RenderFrame::Shadow ShadowOf(const glm::mat4& model) {
    const glm::vec3 centre(model[3]);
    const float across =
        std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
    const float tall = glm::length(glm::vec3(model[1]));
    return {centre - glm::vec3(0.0f, 0.5f * tall, 0.0f), 0.5f * across * kShadowReach};
}
} // namespace

RenderFrameBuilder::RenderFrameBuilder(const FontAtlas* font, const MeshLibrary& meshes)
    : meshes_(&meshes) {
    // Without a font ui_ stays empty, and Build leaves the frame with no widget vertices.
    if (font != nullptr) {
        ui_.emplace(*font);
    }
}

const RenderFrame& RenderFrameBuilder::Build(const Scene& scene, const DisplayState& display,
                                             int width, int height) {
    // Batches are emptied rather than removed, so a look that appears again reuses its instance
    // storage. Those still empty after the walk are erased below.
    for (RenderFrame::Batch& batch : frame_.batches) {
        batch.instances.clear();
    }
    frame_.shadows.clear();
    frame_.uiModels.clear();
    modelDepths_.clear();
    // The walk takes a camera only while this is null, so last frame's choice must be forgotten
    // first.
    camera_ = nullptr;
    texts_.clear();
    // PatternOf reads this during the walk, so it has to be set before the first Visit.
    display_ = &display;
    for (const auto& root : scene.roots()) {
        Visit(*root);
    }
    std::erase_if(frame_.batches, [](const RenderFrame::Batch& b) { return b.instances.empty(); });
    // Being stable, the sort keeps batches of one pass in their existing order.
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
    // With no camera the scene is dropped but the UI is still built. Clearing texts_ matters here:
    // AddWorldTexts reads camera_ whenever there are texts.
    if (camera_ == nullptr) {
        frame_.background = Color::Black();
        frame_.batches.clear();
        frame_.shadows.clear();
        texts_.clear();
    } else {
        frame_.background = camera_->backgroundColor();
        frame_.view = ViewMatrix(camera_->gameObject());
        // A height of zero would divide by zero, so the aspect falls back to 1.
        float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
        frame_.projection = glm::perspective(glm::radians(camera_->fieldOfView()), aspect,
                                             camera_->nearClip, camera_->farClip);
    }
    frame_.ui.clear();
    if (ui_) {
        BuildUi(scene, width, height);
    }
    return frame_;
}

// The widgets up to each UI model's depth go before it; a deeper layer's models come after
// a shallower one's, and one layer's keep the scene's order.
void RenderFrameBuilder::BuildUi(const Scene& scene, int width, int height) {
    std::vector<UIDrawItem> items;
    AddWorldTexts(items, width, height);
    std::vector<UIDrawItem> widgets = UIDrawList::Collect(scene);
    items.insert(items.end(), std::make_move_iterator(widgets.begin()),
                 std::make_move_iterator(widgets.end()));
    // Indices are sorted instead of the models because modelDepths_ runs parallel to
    // frame_.uiModels, and sorting one alone would break the pairing.
    std::vector<std::size_t> order(frame_.uiModels.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return modelDepths_[a] < modelDepths_[b];
    });
    std::vector<RenderFrame::UiModel> models;
    models.reserve(order.size());
    const std::span<const UIDrawItem> all(items);
    std::size_t drawn = 0;
    // Each model first flushes the widgets not yet drawn whose depth is at or below its own. With
    // one-quad widgets at depths 0, 1 and 5 and models at 1 and 3, the first model gets uiBefore =
    // 8, the second adds no widgets and also gets 8, and the last widget follows both. The scan
    // stops at the first deeper item, so it relies on items coming in ascending depth.
    for (std::size_t index : order) {
        std::size_t end = drawn;
        while (end < all.size() && all[end].depth <= modelDepths_[index]) {
            ++end;
        }
        const std::vector<UiVertex>& below =
            ui_->Build(all.subspan(drawn, end - drawn), width, height);
        frame_.ui.insert(frame_.ui.end(), below.begin(), below.end());
        drawn = end;
        models.push_back(frame_.uiModels[index]);
        models.back().uiBefore = frame_.ui.size();
    }
    const std::vector<UiVertex>& above = ui_->Build(all.subspan(drawn), width, height);
    frame_.ui.insert(frame_.ui.end(), above.begin(), above.end());
    // Replaced only now, since the loop looks models up by their original index.
    frame_.uiModels = std::move(models);
    frame_.font = &ui_->font();
    frame_.icons = &ui_->icons();
}

// World texts become labels of the canvas at the place and size the camera sees them.
void RenderFrameBuilder::AddWorldTexts(std::vector<UIDrawItem>& items, int width,
                                       int height) const {
    if (width <= 0 || height <= 0 || texts_.empty()) {
        return;
    }
    // Half the canvas size is passed because canvas coordinates have their origin at the centre.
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
        // Normalizing the axes strips any scale inherited from parents, which would otherwise
        // stretch the view.
        rigid[axis] = glm::vec4(glm::normalize(glm::vec3(world[axis])), 0.0f);
    }
    rigid[3] = world[3];
    // The engine's camera looks along its +z; GL's eye looks along -z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(rigid);
}

// Goes depth first, so the first active camera in scene order wins. An inactive object hides its
// whole subtree, and an enabled 3D UI layer hands its subtree to AddUiModels, so nothing in it is
// also drawn in the scene or searched for a camera.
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
        AddUiModels(object, layer->depth);
        return;
    }
    Add(object);
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        Visit(*object.GetChild(i));
    }
}

// The depth passed down is the outermost layer's; a layer nested inside does not change it. Only
// meshes are gathered here, not texts or particles.
void RenderFrameBuilder::AddUiModels(const GameObject& object, int depth) {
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
            // Pushed together with the model, so both lists keep the same length and order. The
            // model's uiBefore is filled in later by BuildUi.
            modelDepths_.push_back(depth);
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        AddUiModels(*object.GetChild(i), depth);
    }
}

void RenderFrameBuilder::Add(const GameObject& object) {
    if (const auto* text = object.GetComponent<TextMesh>(); text && text->isActiveAndEnabled()) {
        texts_.push_back(text);
    }
    const auto* renderer = object.GetComponent<MeshRenderer>();
    const bool drawn = renderer != nullptr && renderer->isActiveAndEnabled();
    // A disabled renderer lends no material, so particles on the same object then fall back to
    // white.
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
        const glm::mat4& model = object.transform().localToWorld();
        AddInstance(*mesh, material, model, color, PatternOf(object, material));
        if (material != nullptr && material->outlined) {
            AddOutline(*mesh, model, color);
        }
        // Beyond four casters, the first ones met in the walk keep their shadows and later ones
        // get none.
        if (material != nullptr && material->castsShadow &&
            frame_.shadows.size() < RenderFrame::kMaxShadows) {
            frame_.shadows.push_back(ShadowOf(model));
        }
    }
}

// The rim is the shape's own colour, darker, whatever the light; a see-through shape has
// its rim as see-through.
void RenderFrameBuilder::AddOutline(const Mesh& mesh, const glm::mat4& model, Color color) {
    // A colour of (1, 0.5, 0) gets a rim of (0.3, 0.15, 0), with alpha unchanged.
    const Color rim{color.r * kOutlineShade, color.g * kOutlineShade, color.b * kOutlineShade,
                    color.a};
    const bool blended = rim.a < 1.0f;
    if (blended && rim.a <= 0.0f) {
        return;
    }
    // The outline flag keeps the shell out of the mesh's own batch, even when every other setting
    // matches.
    BatchFor({&mesh, blended, false, true, SurfacePattern::None, true, {}})
        .instances.push_back({OutlineShell(model), rim});
}

void RenderFrameBuilder::AddParticles(const ParticleSystem& emitter, const Mesh& mesh,
                                      const Material* material) {
    const Color base = material != nullptr ? material->color() : Color::White();
    for (const ParticleSystem::Particle& p : emitter.particles()) {
        // A particle without a lifetime counts as finished, which avoids dividing by zero.
        float fraction = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
        float size = emitter.SizeAt(fraction);
        // The calls apply to the mesh in reverse: it is sized, then turned about its own centre,
        // then moved into place. Turning after the move would swing it round the world origin.
        glm::mat4 model = glm::translate(glm::mat4(1.0f), p.position);
        model = glm::rotate(model, glm::radians(emitter.look.spin * p.age), p.axis);
        model = glm::scale(model, glm::vec3(size));
        // Tint multiplies the material's colour, and alpha also fades with age: 0.8 from the
        // material, 1 from the tint and a fade of 0.5 give 0.4.
        Color color{base.r * p.tint.r, base.g * p.tint.g, base.b * p.tint.b,
                    base.a * p.tint.a * emitter.AlphaAt(fraction)};
        AddInstance(mesh, material, model, color,
                    material != nullptr ? material->pattern : SurfacePattern::None);
    }
}

SurfacePattern RenderFrameBuilder::PatternOf(const GameObject& object,
                                             const Material* material) const {
    // The material's own pattern wins over the one the display state assigns to the object's tag.
    if (material != nullptr && material->pattern != SurfacePattern::None) {
        return material->pattern;
    }
    auto it = display_->tagPatterns.find(object.tag());
    return it != display_->tagPatterns.end() ? it->second : SurfacePattern::None;
}

// Something see-through with nothing left to show is skipped.
void RenderFrameBuilder::AddInstance(const Mesh& mesh, const Material* material,
                                     const glm::mat4& model, Color color, SurfacePattern pattern) {
    const bool additive = material != nullptr && material->additive;
    // An additive material is blended even at full alpha; any other is blended only below 1, so an
    // opaque colour stays in the first pass.
    const bool blended = additive || color.a < 1.0f;
    if (blended && color.a <= 0.0f) {
        return;
    }
    const bool unlit = material != nullptr && material->unlit;
    BatchFor({&mesh, blended, additive, unlit, pattern, false, {}})
        .instances.push_back({model, color});
}

const Mesh* RenderFrameBuilder::MeshNamed(const std::string& name, const GameObject& object) {
    const Mesh* mesh = meshes_->Find(name);
    // insert reports true only the first time a name is added, so a missing mesh is logged once
    // and not every frame. The log names the first object that asked for it.
    if (mesh == nullptr && unknown_.insert(name).second) {
        Debug::Log("no built-in mesh named '" + name + "' (on " + object.name() + ")");
    }
    return mesh;
}

// Finds the batch with the same look or starts one, comparing everything but the instances; a new
// look field must be compared here or differing renderers would share a batch. The reference holds
// only until another batch is added, which may move them all, so callers push their instance at
// once.
RenderFrame::Batch& RenderFrameBuilder::BatchFor(const RenderFrame::Batch& look) {
    for (RenderFrame::Batch& batch : frame_.batches) {
        if (batch.mesh == look.mesh && batch.blended == look.blended &&
            batch.additive == look.additive && batch.unlit == look.unlit &&
            batch.pattern == look.pattern && batch.outline == look.outline) {
            return batch;
        }
    }
    frame_.batches.push_back(look);
    return frame_.batches.back();
}
