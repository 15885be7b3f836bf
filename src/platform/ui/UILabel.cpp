#include "platform/ui/UILabel.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

#include <nlohmann/json.hpp>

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
    return true;
}
