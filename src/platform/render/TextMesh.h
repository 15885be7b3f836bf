#pragma once

#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIRect.h"

#include <glm/glm.hpp>
#include <string>

// Text standing in the world at its object's position, centred there, always facing the
// camera and drawn with the UI's font beneath every widget. Lines break at '\n'.
class TextMesh final : public Cloneable<TextMesh> {
public:
    // A stretch of the world the drawn text stays off: the segment from `from` to `to` seen
    // as a capsule `radius` thick (0: nothing), such as the path of a hopping ball. The text
    // is moved sideways off where it is drawn, toward `side` (-1 left, 1 right), or to its
    // other side when the screen's edge is in the way, or over it when both sides are.
    struct Clearance {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        float radius = 0.0f;
        int side = 1;
    };

    // Height of one line in world units, before the object's scale.
    float characterSize = 0.5f;
    // Multiplies the colour's alpha; the alpha tween drives it. Only the renderer reads it
    // (it is not traced and no rule looks at it), so where nothing is drawn it is left alone.
    float alpha = 1.0f;
    Color color = Color::White();
    // A ring round the glyphs in world units before the object's scale (0 for none); it
    // fades with the text.
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;

    // Where the drawn text may go, set by its owner as often as what they name moves. Kept
    // this many canvas units inside the screen's edges (negative: not kept inside).
    float screenMargin = -1.0f;
    Clearance clearOf;
    // Kept above this canvas rectangle while it has a size.
    UIRect clearAbove;

    const std::string& text() const { return text_; }
    // Traced as a label record only when the text changes.
    void SetText(std::string value);

private:
    std::string text_;
};
