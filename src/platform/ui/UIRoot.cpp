#include "platform/ui/UIRoot.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIModal.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/Widget.h"

#include <algorithm>

UIRoot* UIRoot::instance = nullptr;

namespace {
bool Covers(const Widget& area, glm::vec2 point) {
    if (!area.worldRect().Contains(point)) {
        return false;
    }
    std::optional<UIRect> clip = UIPanel::ClipAbove(area.gameObject());
    return !clip || clip->Contains(point);
}
} // namespace

void UIRoot::Awake() {
    InstanceSlot::Claim(instance, *this);
}

void UIRoot::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

UIButton* UIRoot::HitTest(glm::vec2 pixel) const {
    const glm::vec2 point = UICanvas::ScreenToCanvas(pixel);
    const std::vector<const UIModal*> modals = UIModal::Active(gameObject().scene());
    UIButton* best = nullptr;
    const Widget* bestArea = nullptr;
    const Scene& scene = gameObject().scene();
    for (UIButton* button : UIButton::Live()) {
        if (&button->gameObject().scene() != &scene || button->WhyNotTouchable()) {
            continue;
        }
        const Widget* area = button->widget();
        if (Covers(*area, point) && !UIModal::Shielded(modals, *area, point) &&
            (bestArea == nullptr || area->DrawsAbove(*bestArea))) {
            best = button;
            bestArea = area;
        }
    }
    return best;
}

bool UIRoot::Tap(GameObject& control) {
    UIButton* button = control.GetComponent<UIButton>();
    if (button == nullptr || button->WhyNotTappable() || UIModal::WhyCovered(*button->widget())) {
        return false;
    }
    lastHit_ = &control;
    Click(*button);
    return true;
}

void UIRoot::Forget(const GameObject& control) {
    if (lastHit_ == &control) {
        lastHit_ = nullptr;
    }
    for (Press& press : presses_) {
        if (press.control == &control) {
            press.control = nullptr;
        }
    }
}

void UIRoot::Update() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began) {
            Began(touch);
        } else if (touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary) {
            Held(touch);
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            Lifted(touch, touch.phase == TouchPhase::Canceled);
        }
    }
}

// A touch on a modal screen's background is the screen's, so nothing beneath takes it.
void UIRoot::Began(const Touch& touch) {
    UIButton* hit = HitTest(touch.position);
    lastHit_ = hit != nullptr ? &hit->gameObject() : nullptr;
    if (lastHit_ == nullptr) {
        const UIModal* modal = UIModal::Topmost(UIModal::Active(gameObject().scene()),
                                                UICanvas::ScreenToCanvas(touch.position));
        lastHit_ = modal != nullptr ? &modal->gameObject() : nullptr;
    }
    std::erase_if(presses_, [&touch](const Press& p) { return p.fingerId == touch.fingerId; });
    presses_.push_back({touch.fingerId, lastHit_, hit != nullptr && hit->interactable()});
}

// Held time counts only while the finger is on the control, so sliding off and back
// never brings a burst of repeats.
void UIRoot::Held(const Touch& touch) {
    Press* press = FindPress(touch.fingerId);
    if (press == nullptr || press->control == nullptr || !press->couldTap) {
        return;
    }
    UIButton* under = HitTest(touch.position);
    if (under == nullptr || &under->gameObject() != press->control || !under->repeatsWhileHeld ||
        !under->interactable()) {
        return;
    }
    press->held += Time::deltaTime();
    while (press->held >= kRepeatDelay + kRepeatInterval * press->repeats) {
        ++press->repeats;
        Click(*under);
    }
}

// A finger whose going down was not seen here (the root was not running yet) is taken to
// have gone down where it was lifted.
void UIRoot::Lifted(const Touch& touch, bool canceled) {
    if (FindPress(touch.fingerId) == nullptr) {
        Began(touch);
    }
    const Press press = *FindPress(touch.fingerId);
    std::erase_if(presses_, [&touch](const Press& p) { return p.fingerId == touch.fingerId; });
    if (canceled || press.control == nullptr || !press.couldTap || press.repeats > 0) {
        return;
    }
    UIButton* under = HitTest(touch.position);
    if (under != nullptr && &under->gameObject() == press.control && under->interactable()) {
        Click(*under);
    }
}

void UIRoot::Click(UIButton& button) {
    GameObject& control = button.gameObject();
    button.Click();
    OnTapped_.Raise(control);
}

UIRoot::Press* UIRoot::FindPress(int fingerId) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [fingerId](const Press& p) { return p.fingerId == fingerId; });
    return it != presses_.end() ? &*it : nullptr;
}
