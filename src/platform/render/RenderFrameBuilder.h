#pragma once

#include "platform/render/DisplayState.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/UiQuadBuilder.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

class Camera;
class GameObject;
class Material;
class ParticleSystem;
class Scene;
class TextMesh;

// Walks the scene's active objects and gathers the frame: the first active camera's view
// and background, the fog, every live MeshRenderer and particle batched by mesh and look
// (with the rims and shadows their materials ask for, and the patterns of their materials
// or tags) and, given a font, the world texts
// and then the UI's visible widgets on top. A renderer
// whose
// mesh the library does not know is skipped, with one log line per name; one that names
// no mesh draws nothing. Renderers below a UILayer3D become the frame's UI models, placed
// among the widgets by the layer's depth.
class RenderFrameBuilder {
public:
    explicit RenderFrameBuilder(const FontAtlas* font = nullptr,
                                const MeshLibrary& meshes = MeshLibrary::BuiltIn());

    // The frame stays valid until the next call.
    const RenderFrame& Build(const Scene& scene, const DisplayState& display, int width,
                             int height);

    // The camera's world transform as an eye looking down -z, as GL expects.
    static glm::mat4 ViewMatrix(const GameObject& camera);

private:
    void Visit(const GameObject& object);
    void Add(const GameObject& object);
    void AddUiModels(const GameObject& object, int depth);
    void BuildUi(const Scene& scene, int width, int height);
    void AddParticles(const ParticleSystem& emitter, const Mesh& mesh, const Material* material);
    void AddInstance(const Mesh& mesh, const Material* material, const glm::mat4& model,
                     Color color, SurfacePattern pattern);
    // The material's own pattern, else the one the display gives the object's tag.
    SurfacePattern PatternOf(const GameObject& object, const Material* material) const;
    const Mesh* MeshNamed(const std::string& name, const GameObject& object);
    void AddOutline(const Mesh& mesh, const glm::mat4& model, Color color);
    // The batch drawn with the look given (its instances are not looked at).
    RenderFrame::Batch& BatchFor(const RenderFrame::Batch& look);
    void AddWorldTexts(std::vector<UIDrawItem>& items, int width, int height) const;

    const MeshLibrary* meshes_;
    std::optional<UiQuadBuilder> ui_;
    RenderFrame frame_;
    const Camera* camera_ = nullptr;
    const DisplayState* display_ = nullptr;
    std::vector<const TextMesh*> texts_;
    // The depth of each UI model's layer, in the order of the frame's models.
    std::vector<int> modelDepths_;
    std::set<std::string, std::less<>> unknown_;
};
