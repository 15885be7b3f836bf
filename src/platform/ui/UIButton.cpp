#include "platform/ui/UIButton.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <utility>

namespace {
std::vector<UIButton*>& LiveButtons() {
    return Engine::Current().ui().buttons;
}
} // namespace

const std::vector<UIButton*>& UIButton::Live() {
    return LiveButtons();
}

void UIButton::Bind(Component& target, std::string operation) {
    handler_ = UIHandler(target, std::move(operation));
}

void UIButton::Click() {
    handler_.Run();
}

Widget* UIButton::widget() const {
    return gameObject().GetComponent<Widget>();
}

void UIButton::SetNotInteractable(std::string why) {
    notInteractable_ = std::move(why);
}

void UIButton::SetInteractable() {
    notInteractable_.reset();
}

std::optional<std::string> UIButton::WhyNotTouchable() const {
    if (!gameObject().activeInHierarchy()) {
        return "it is inactive";
    }
    if (!enabled()) {
        return "it is disabled";
    }
    const Widget* area = widget();
    if (area == nullptr) {
        return "it has no widget";
    }
    if (!area->enabled()) {
        return "it is hidden";
    }
    if (area->isScaledToNothing()) {
        return "it is scaled to nothing";
    }
    if (area->finalAlpha() <= 0.0f) {
        return "it is transparent";
    }
    return std::nullopt;
}

std::optional<std::string> UIButton::WhyNotTappable() const {
    std::optional<std::string> why = WhyNotTouchable();
    return why ? why : notInteractable_;
}

void UIButton::RemapReferences(const CloneMap& map) {
    handler_.Remap(map);
}

void UIButton::OnEnable() {
    LiveButtons().push_back(this);
}

void UIButton::OnDisable() {
    std::erase(LiveButtons(), this);
}

void UIButton::OnDestroy() {
    if (UIRoot::instance != nullptr) {
        UIRoot::instance->Forget(gameObject());
    }
}
