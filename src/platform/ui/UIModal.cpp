#include "platform/ui/UIModal.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace {
bool Above(const Widget& a, const Widget& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.serial() > b.serial();
}

bool Within(const GameObject& object, const GameObject& root) {
    for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == &root) {
            return true;
        }
    }
    return false;
}
} // namespace

const Widget* UIModal::area() const {
    if (!isActiveAndEnabled()) {
        return nullptr;
    }
    const Widget* widget = gameObject().GetComponent<Widget>();
    return widget != nullptr && widget->isVisible() ? widget : nullptr;
}

bool UIModal::Covers(glm::vec2 point) const {
    const Widget* widget = area();
    if (widget == nullptr || !widget->worldRect().Contains(point)) {
        return false;
    }
    std::optional<UIRect> clip = UIPanel::ClipAbove(gameObject());
    return !clip || clip->Contains(point);
}

bool UIModal::Shields(const Widget& control, glm::vec2 point) const {
    return Covers(point) && !Within(control.gameObject(), gameObject()) && Above(*area(), control);
}

std::vector<const UIModal*> UIModal::Active(const Scene& scene) {
    std::vector<const UIModal*> modals;
    scene.ForEachObject([&](GameObject& object) {
        const UIModal* modal = object.GetComponent<UIModal>();
        if (modal != nullptr && modal->area() != nullptr) {
            modals.push_back(modal);
        }
    });
    return modals;
}

const UIModal* UIModal::Topmost(const std::vector<const UIModal*>& modals, glm::vec2 point) {
    const UIModal* top = nullptr;
    for (const UIModal* modal : modals) {
        if (modal->Covers(point) && (top == nullptr || Above(*modal->area(), *top->area()))) {
            top = modal;
        }
    }
    return top;
}

bool UIModal::Shielded(const std::vector<const UIModal*>& modals, const Widget& control,
                       glm::vec2 point) {
    return std::any_of(modals.begin(), modals.end(),
                       [&](const UIModal* modal) { return modal->Shields(control, point); });
}

std::optional<std::string> UIModal::WhyCovered(const Widget& control) {
    const glm::vec2 centre = control.worldRect().center;
    for (const UIModal* modal : Active(control.gameObject().scene())) {
        if (modal->Shields(control, centre)) {
            return "it lies under the modal screen " + modal->gameObject().name();
        }
    }
    return std::nullopt;
}
