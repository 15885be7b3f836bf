/*
 * Keeps a sprite's name and fill fraction, and copies them with the public fields into a draw item
 * when Describe is called.
 */
#include "platform/ui/UISprite.h"

#include "platform/engine/Engine.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIRoot.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

void UISprite::SetSpriteName(std::string value) {
    if (value == spriteName_) {
        return;
    }
    spriteName_ = std::move(value);
    if (Engine::Current().trace().enabled()) {
        Record("sprite", "value", spriteName_);
    }
    IconSetRegistry* sets = UIRoot::instance != nullptr ? &UIRoot::instance->iconSets() : nullptr;
    // The name is already stored by now, so this check only decides whether to log; with no UIRoot
    // awake, or a set it does not know, nothing is logged.
    if (sets != nullptr && sets->Knows(iconSet) && !sets->Holds(iconSet, spriteName_)) {
        Debug::LogError("icon set " + iconSet + " has no sprite " + spriteName_ + " for " +
                        gameObject().name());
    }
}

void UISprite::SetFillAmount(float value) {
    // NaN would slip through the clamp and, being unequal to itself, be recorded again on the next
    // call.
    float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (clamped == fillAmount_) {
        return;
    }
    fillAmount_ = clamped;
    Record("fill", "value", Trace::Num(fillAmount_));
}

bool UISprite::Describe(UIDrawItem& item) const {
    item.kind = WidgetKind::Sprite;
    item.iconSet = iconSet;
    item.spriteName = spriteName_;
    item.fillAmount = fillAmount_;
    item.fillDirection = fillDirection;
    item.invertFill = invertFill;
    return true;
}
