/*
 * Decides which modal screens keep a touch from the controls beneath them. Enabled modals sit in a
 * list in the engine's UI state; Active narrows it to one scene and to those with a usable area,
 * and the result is what Topmost and Shielded expect to be given. The tests build on each other:
 * area supplies the widget, Covers tests a point against it and its clip, and Shields adds
 * ancestry and draw order.
 */
#include "platform/ui/UIModal.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/Widget.h"

#include <algorithm>

namespace {
// Enabled on active objects, in the order they went live.
std::vector<const UIModal*>& LiveModals() {
    return Engine::Current().ui().modals;
}

// The object's place in a walk of the scene: its index among the roots, then among the
// children at each level down.
std::vector<std::size_t> TreePath(const GameObject& object) {
    // Indices are gathered from the object up to its root and then reversed. The third child of
    // the first root gets {0, 2}.
    std::vector<std::size_t> path;
    for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
        std::size_t index = 0;
        if (const GameObject* up = at->parent()) {
            while (up->GetChild(index) != at) {
                ++index;
            }
        } else {
            const auto& roots = at->scene().roots();
            while (roots[index].get() != at) {
                ++index;
            }
        }
        path.push_back(index);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// An object counts as within itself, so a control on the modal's own object is not shielded by it.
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
    // Visibility is asked anew on each call, so a modal that is still enabled stops taking touches
    // as soon as its widget is hidden.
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
    // Covers comes first because it is true only when area() is not null, which makes the
    // dereference valid.
    return Covers(point) && !Within(control.gameObject(), gameObject()) &&
           area()->DrawsAbove(control);
}

std::vector<const UIModal*> UIModal::Active(const Scene& scene) {
    std::vector<const UIModal*> modals;
    for (const UIModal* modal : LiveModals()) {
        // The live list belongs to the engine and not to one scene, so modals of other scenes are
        // skipped.
        if (&modal->gameObject().scene() == &scene && modal->area() != nullptr) {
            modals.push_back(modal);
        }
    }
    if (modals.size() > 1) {
        std::sort(modals.begin(), modals.end(), [](const UIModal* a, const UIModal* b) {
            // Paths compare index by index and a prefix sorts first: {0, 2} comes before {0, 2,
            // 1}, which comes before {1}, so a parent precedes its children.
            return TreePath(a->gameObject()) < TreePath(b->gameObject());
        });
    }
    return modals;
}

void UIModal::OnEnable() {
    LiveModals().push_back(this);
}

void UIModal::OnDisable() {
    std::erase(LiveModals(), this);
}

const UIModal* UIModal::Topmost(const std::vector<const UIModal*>& modals, glm::vec2 point) {
    const UIModal* top = nullptr;
    for (const UIModal* modal : modals) {
        // The first modal covering the point is taken, and a later one replaces it only by drawing
        // above it.
        if (modal->Covers(point) && (top == nullptr || modal->area()->DrawsAbove(*top->area()))) {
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
    // Only the centre is tested, so a modal covering just an edge of the control is not reported.
    const glm::vec2 centre = control.worldRect().center;
    for (const UIModal* modal : Active(control.gameObject().scene())) {
        if (modal->Shields(control, centre)) {
            return "it lies under the modal screen " + modal->gameObject().name();
        }
    }
    return std::nullopt;
}
