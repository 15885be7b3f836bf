/*
 * Moves a panel sideways by finger or by spring. Update first applies the first touch, then
 * advances the spring unless a finger is holding the panel; a lift after movement calls Recenter,
 * which picks a cell and hands it to CenterOn to start the spring. Both ways of moving go through
 * Scroll, and distances to a cell come from OffsetFromCenter in the panel's own units.
 */
#include "platform/ui/UICenterOnChild.h"

#include "platform/event/Dispatch.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIPanel.h"

#include <cmath>
#include <stdexcept>

namespace {
// Closer than this (panel units) the spring has arrived.
constexpr float kArrived = 0.01f;
} // namespace

// Compares pointers without following centered_, so a cell that has left the children yields null
// even if the object is gone.
GameObject* UICenterOnChild::centeredObject() const {
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
        if (gameObject().GetChild(i) == centered_) {
            return centered_;
        }
    }
    return nullptr;
}

UIPanel* UICenterOnChild::panel() const {
    return UIPanel::Find(gameObject());
}

float UICenterOnChild::OffsetFromCenter(const UIPanel& view, const GameObject& object) const {
    glm::vec4 world(object.transform().position(), 1.0f);
    // The inverse matrix brings the object into the panel's space, where viewCenter is expressed.
    glm::vec4 local = glm::inverse(view.transform().localToWorld()) * world;
    return local.x - view.viewCenter().x;
}

void UICenterOnChild::Scroll(UIPanel& view, float dx) {
    glm::vec3 position = view.transform().localPosition();
    // The local position is in the parent's units, so dx is multiplied by the panel's own scale.
    position.x += dx * view.transform().localScale().x;
    view.transform().SetLocalPosition(position);
    // This lowers viewCenter by dx, so a cell's offset grows by dx: a cell at offset 30 reaches 0
    // with Scroll(-30).
    view.clipOffset.x -= dx;
}

void UICenterOnChild::CenterOn(GameObject& child) {
    if (child.parent() != &gameObject()) {
        throw std::invalid_argument(child.name() + " is not a cell of " + gameObject().name());
    }
    centered_ = &child;
    springing_ = true;
    if (springStrength <= 0.0f) {
        if (UIPanel* view = panel()) {
            Scroll(*view, -OffsetFromCenter(*view, child));
        }
        springing_ = false;
    }
    if (onCenter) {
        // A copy is run, so the callback may replace or clear onCenter while it executes.
        auto callback = onCenter;
        Dispatch("onCenter", [&] { callback(&child); });
    }
}

void UICenterOnChild::Recenter() {
    UIPanel* view = panel();
    GameObject* nearest = nullptr;
    float best = 0.0f;
    for (std::size_t i = 0; view != nullptr && i < gameObject().childCount(); ++i) {
        GameObject* child = gameObject().GetChild(i);
        float distance = std::abs(OffsetFromCenter(*view, *child));
        // The strict comparison keeps the earlier child when two are equally near.
        if (child->activeInHierarchy() && (nearest == nullptr || distance < best)) {
            nearest = child;
            best = distance;
        }
    }
    if (nearest != nullptr) {
        CenterOn(*nearest);
    }
}

void UICenterOnChild::Update() {
    UIPanel* view = panel();
    if (view == nullptr) {
        return;
    }
    FollowFinger(*view);
    // A finger held still pauses the spring without cancelling it; movement is what clears
    // springing_ during a drag, so a touch lifted in place lets the spring go on.
    if (springing_ && !dragging_) {
        Spring(*view);
    }
}

void UICenterOnChild::FollowFinger(UIPanel& view) {
    if (Input::touchCount() == 0) {
        return;
    }
    Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        dragging_ = view.clipping &&
                    view.worldClipRect().Contains(UICanvas::ScreenToCanvas(touch.position));
        dragged_ = false;
        return;
    }
    if (!dragging_) {
        return;
    }
    // Pixels become canvas units, then panel units through the division by the world scale.
    float dx = touch.deltaPosition.x * UICanvas::unitsPerPixel() / view.transform().lossyScale().x;
    if (dx != 0.0f) {
        Scroll(view, dx);
        dragged_ = true;
        springing_ = false;
    }
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        dragging_ = false;
        if (dragged_) {
            Recenter();
        }
    }
}

void UICenterOnChild::Spring(UIPanel& view) {
    if (centeredObject() == nullptr) {
        springing_ = false;
        return;
    }
    float remaining = -OffsetFromCenter(view, *centered_);
    // The share of the gap closed depends on the elapsed time, so the pace does not hinge on the
    // frame rate: at strength 8 and 0.1 s it is 1 - exp(-0.8), about 0.55, and 100 units shrink to
    // about 45.
    float step = remaining * (1.0f - std::exp(-springStrength * Time::deltaTime()));
    // The exponential approach only gets ever closer, so the last bit is taken whole to end it.
    if (std::abs(remaining - step) < kArrived) {
        step = remaining;
        springing_ = false;
    }
    Scroll(view, step);
}
