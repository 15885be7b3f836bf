/*
 * Combines panel settings up the object tree: the lookups start at the object itself, climb
 * through its parents and skip disabled panels. Alphas multiply, clip rectangles intersect, and
 * Find stops at the first panel it meets.
 */
#include "platform/ui/UIPanel.h"

#include "platform/scene/GameObject.h"

UIRect UIPanel::worldClipRect() const {
    glm::vec2 scale(transform().lossyScale());
    glm::vec2 origin(transform().position());
    // With position 10, scale 0.5 and view centre 100 on one axis, the centre lands at 10 + 50 =
    // 60.
    return {origin + viewCenter() * scale, clipSize * scale};
}

float UIPanel::AlphaAbove(const GameObject& object) {
    float product = 1.0f;
    for (const GameObject* node = &object; node != nullptr; node = node->parent()) {
        if (const UIPanel* panel = node->GetComponent<UIPanel>(); panel && panel->enabled()) {
            product *= panel->alpha;
        }
    }
    return product;
}

std::optional<UIRect> UIPanel::ClipAbove(const GameObject& object) {
    std::optional<UIRect> clip;
    for (const GameObject* node = &object; node != nullptr; node = node->parent()) {
        const UIPanel* panel = node->GetComponent<UIPanel>();
        if (panel != nullptr && panel->enabled() && panel->clipping) {
            UIRect rect = panel->worldClipRect();
            // The first rectangle is taken as it is. Disjoint ones leave a zero-size rectangle and
            // not an empty optional, which would mean that nothing clips.
            clip = clip ? clip->Intersect(rect) : rect;
        }
    }
    return clip;
}

UIPanel* UIPanel::Find(const GameObject& object) {
    for (const GameObject* node = &object; node != nullptr; node = node->parent()) {
        if (UIPanel* panel = node->GetComponent<UIPanel>(); panel && panel->enabled()) {
            return panel;
        }
    }
    return nullptr;
}
