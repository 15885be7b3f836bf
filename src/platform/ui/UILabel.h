#pragma once

#include "platform/ui/UIDrawItem.h"
#include "platform/ui/Widget.h"

#include <string>

// A line of text laid out in the widget's rectangle.
class UILabel : public Cloneable<UILabel, Widget> {
public:
    // Canvas units at unit scale.
    float fontSize = 40.0f;
    TextAlignment alignment = TextAlignment::Center;
    // A ring round the glyphs in canvas units at unit scale (0 for none); it fades with the
    // label.
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;

    const std::string& text() const { return text_; }
    // Traced as a label record only when the text changes.
    void SetText(std::string value);

    bool Describe(UIDrawItem& item) const override;

private:
    std::string text_;
};
