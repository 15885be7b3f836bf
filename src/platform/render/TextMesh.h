#pragma once

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

#include <string>

// Text standing in the world at its object's position, centred there, always facing the
// camera and drawn with the UI's font beneath every widget. Lines break at '\n'.
class TextMesh final : public Cloneable<TextMesh> {
public:
    // Height of one line in world units, before the object's scale.
    float characterSize = 0.5f;
    // Multiplies the colour's alpha; the alpha tween drives it. Only the renderer reads it
    // (it is not traced and no rule looks at it), so where nothing is drawn it is left alone.
    float alpha = 1.0f;
    Color color = Color::White();

    const std::string& text() const { return text_; }
    // Traced as a label record only when the text changes.
    void SetText(std::string value);

private:
    std::string text_;
};
