#pragma once

#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/UiVertex.h"
#include "platform/ui/UIRect.h"

#include <glm/glm.hpp>
#include <optional>
#include <vector>

class FontAtlas;
class IconAtlas;

// Everything one frame draws, taken from the scene: what a render device needs and no more.
struct RenderFrame {
    struct Instance {
        glm::mat4 model;
        Color color;
    };
    // Every renderer of one mesh and look, drawn together: opaque ones first, then the
    // blended ones, additive ones last.
    struct Batch {
        const Mesh* mesh = nullptr;
        bool blended = false;
        bool additive = false;
        bool unlit = false;
        SurfacePattern pattern = SurfacePattern::None;
        // The inside of a shell round the mesh: only its far side shows, as a rim.
        bool outline = false;
        std::vector<Instance> instances;
    };

    int width = 0;
    int height = 0;
    Color background = Color::Black();
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};

    bool fog = false;
    Color fogColor = Color::White();
    float fogStart = 0.0f;
    float fogEnd = 300.0f;

    // Towards the light; a surface facing it shows its material colour in full.
    glm::vec3 toLight = glm::normalize(glm::vec3(0.25f, 1.0f, -0.35f));
    float ambient = 0.55f;
    float diffuse = 0.5f;

    std::vector<Batch> batches;

    // A caster of a round shadow: the point below its centre at its lowest, and the
    // shadow's radius where it touches.
    struct Shadow {
        glm::vec3 foot;
        float radius = 0.0f;
    };
    static constexpr std::size_t kMaxShadows = 4;
    std::vector<Shadow> shadows;
    // Towards where shadows fall from: ahead of the casters and never sideways, so a shadow
    // stays in its caster's lane, and steep enough that a ball at the top of a hop sees its
    // shadow on the tile it comes down on.
    glm::vec3 shadowFrom = glm::normalize(glm::vec3(0.0f, 1.0f, -0.55f));

    // A model of the UI's 3D layer: its matrix is in canvas units (origin at the centre,
    // y up), and it shows only inside the clip rectangle when it has one.
    struct UiModel {
        const Mesh* mesh = nullptr;
        Instance instance;
        std::optional<UIRect> clip;
        // How many of the UI's vertices are drawn before it: those of its layer's depth and
        // below. Never fewer than the model before it has.
        std::size_t uiBefore = 0;
    };
    // Drawn among the widgets, in order, lit like the scene and without fog.
    std::vector<UiModel> uiModels;

    // Drawn over the scene in order, four vertices a quad, with the textures they name;
    // the UI's models come in between where they say.
    std::vector<UiVertex> ui;
    const FontAtlas* font = nullptr;
    const IconAtlas* icons = nullptr;

    std::size_t InstanceCount() const;
    // Whether the two draw the same scene (all but the UI and its models), bit for bit; a
    // field the scene's drawing reads belongs in both of these.
    bool SameSceneAs(const RenderFrame& other) const;
    // Takes the other's scene, leaving the UI as it is.
    void KeepSceneOf(const RenderFrame& other);
};
