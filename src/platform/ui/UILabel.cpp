/*
 * Stores a label's text, tracing real changes, and fills in its draw item with sizes scaled by the
 * world y scale.
 */
#include "platform/ui/UILabel.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

void UILabel::SetText(std::string value) {
    if (value == text_) {
        return;
    }
    text_ = std::move(value);
    if (Engine::Current().trace().enabled()) {
        Record("label", "text", text_);
    }
}

bool UILabel::Describe(UIDrawItem& item) const {
    item.kind = WidgetKind::Label;
    item.text = text_;
    item.fontSize = fontSize * transform().lossyScale().y;
    item.alignment = alignment;
    item.outlineWidth = outlineWidth * transform().lossyScale().y;
    item.outlineColor = outlineColor;
    const float own = color().a;
    // An own alpha of 0.5 drawn at 0.25 halves the outline's alpha; the zero check avoids dividing
    // by zero.
    item.outlineColor.a *= own > 0.0f ? std::min(item.color.a / own, 1.0f) : 0.0f;
    return true;
}
