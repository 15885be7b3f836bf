#include "platform/ui/UIAnchor.h"

#include "platform/scene/Transform.h"
#include "platform/ui/UICanvas.h"

void UIAnchor::Start() {
    Apply();
}

void UIAnchor::LateUpdate() {
    Apply();
}

void UIAnchor::Apply() {
    const float half = UICanvas::height() * 0.5f;
    const float y = edge == Edge::Top ? half - distance : distance - half;
    if (transform().worldVersion() == placedVersion_ && y == placedY_) {
        return;
    }
    glm::vec3 at = transform().position();
    if (at.y != y) {
        transform().SetPosition({at.x, y, at.z});
        return;
    }
    placedVersion_ = transform().worldVersion();
    placedY_ = y;
}
