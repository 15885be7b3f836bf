#pragma once

#include "platform/ui/UIDrawItem.h"
#include "platform/ui/Widget.h"

#include <string>

// An image from an icon set, stretched over the widget's rectangle; a filled sprite shows
// only the fraction fillAmount of it, growing in fillDirection.
class UISprite : public Cloneable<UISprite, Widget> {
public:
    // The icon set the sprite's name is looked up in (see IconSetRegistry).
    std::string iconSet;
    FillDirection fillDirection = FillDirection::Horizontal;
    // Fills from the right, top or the other way round instead.
    bool invertFill = false;

    const std::string& spriteName() const { return spriteName_; }
    // Traced as a sprite record when the name changes. A name missing from a registered
    // icon set is kept but logged, as the renderer will have nothing to draw for it.
    void SetSpriteName(std::string value);

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; traced as a fill record when the clamped value changes.
    void SetFillAmount(float value);

    bool Describe(UIDrawItem& item) const override;

private:
    std::string spriteName_;
    float fillAmount_ = 1.0f;
};
