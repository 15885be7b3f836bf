/*
 * Checks the node's world y against its canvas edge every late update and moves it when they
 * differ.
 */
#include "platform/ui/UIAnchor.h"

#include "platform/input/Screen.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UICanvas.h"

void UIAnchor::Start() {
    Apply();
}

void UIAnchor::LateUpdate() {
    Apply();
}

void UIAnchor::Apply() {
    const Placed now{transform().worldVersion(), Screen::width(), Screen::height(), edge, distance};
    if (now == placed_) {
        return;
    }
    const float half = UICanvas::height() * 0.5f;
    const float y = edge == Edge::Top ? half - distance : distance - half;
    glm::vec3 at = transform().position();
    if (at.y != y) {
        transform().SetPosition({at.x, y, at.z});
        // placed_ is not updated here, because it records only a position found already correct;
        // the next call confirms it.
        return;
    }
    placed_ = now;
}
