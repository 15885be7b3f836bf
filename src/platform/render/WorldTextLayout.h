#pragma once

#include "platform/ui/UIDrawItem.h"

#include <glm/glm.hpp>
#include <optional>
#include <vector>

class FontAtlas;
class TextMesh;

// Lays world texts out on the canvas as a camera sees them: one label per line, at the size
// the text stands at its distance, then moved as the text's bounds ask: above its rectangle,
// sideways off its clearance (over it when neither side has room), inside the screen.
class WorldTextLayout {
public:
    // The camera's view and projection, its near plane and the canvas's half size.
    WorldTextLayout(const FontAtlas& font, const glm::mat4& view, const glm::mat4& projection,
                    float nearClip, glm::vec2 canvasHalf);

    // Nothing for a text behind the camera, empty or fully transparent.
    void Add(const TextMesh& text, std::vector<UIDrawItem>& items) const;

private:
    // A point of the world on the canvas, and canvas units per world unit at its distance.
    struct Seen {
        glm::vec2 at;
        float scale;
    };

    std::optional<Seen> See(glm::vec3 world) const;
    glm::vec2 Place(const TextMesh& text, glm::vec2 centre, glm::vec2 half) const;
    glm::vec2 Sideways(const TextMesh& text, const UIRect& clearance, glm::vec2 centre,
                       glm::vec2 half) const;
    bool FitsAcross(const TextMesh& text, float x, float halfWidth) const;
    glm::vec2 KeptInside(const TextMesh& text, glm::vec2 centre, glm::vec2 half) const;

    const FontAtlas* font_;
    glm::mat4 viewProjection_;
    float focal_;
    float nearClip_;
    glm::vec2 canvasHalf_;
};
