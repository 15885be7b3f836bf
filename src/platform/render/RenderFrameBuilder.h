#pragma once

#include "platform/render/DisplayState.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/UiQuadBuilder.h"

#include <optional>
#include <set>
#include <string>

class Camera;
class GameObject;
class Scene;

// Walks the scene's active objects and gathers the frame: the first active camera's view
// and background, the fog, every live MeshRenderer batched by mesh and, given a font, the
// UI's visible widgets on top. A renderer whose
// mesh the library does not know is skipped, with one log line per name; one that names
// no mesh draws nothing.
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
    RenderFrame::Batch& BatchFor(const Mesh& mesh, bool blended);

    const MeshLibrary* meshes_;
    std::optional<UiQuadBuilder> ui_;
    RenderFrame frame_;
    const Camera* camera_ = nullptr;
    std::set<std::string, std::less<>> unknown_;
};
