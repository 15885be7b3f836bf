#pragma once

#include "platform/ui/UIDrawItem.h"
#include "platform/ui/Widget.h"

#include <string>

// A whole image named by the content, stretched over the widget's rectangle.
class UITexture : public Cloneable<UITexture, Widget> {
public:
    std::string textureName;

    bool Describe(UIDrawItem& item) const override;
};
