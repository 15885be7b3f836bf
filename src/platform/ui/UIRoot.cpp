#include "platform/ui/UIRoot.h"

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIDrawItem.h"
#include "platform/ui/UIModal.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <cmath>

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
    if (focus_ == &control) {
        focus_ = nullptr;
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
    if (Input::KeysPressed().empty()) {
        return;
    }
    // A copy: a tap's handler may press nothing, but it may build or destroy controls.
    const std::vector<Key> keys = Input::KeysPressed();
    for (const Key key : keys) {
        Pressed(key);
    }
}

void UIRoot::BindKey(Key key, std::string control) {
    bindings_[key] = std::move(control);
}

GameObject* UIRoot::focused() const {
    if (focus_ == nullptr) {
        return nullptr;
    }
    const std::vector<GameObject*> focusable = Focusable();
    return std::find(focusable.begin(), focusable.end(), focus_) != focusable.end() ? focus_
                                                                                    : nullptr;
}

void UIRoot::Pressed(Key key) {
    const bool onABox = !UIModal::Active(gameObject().scene()).empty();
    switch (key) {
    case Key::Tab:
    case Key::Down:
        MoveFocus(1);
        break;
    case Key::BackTab:
    case Key::Up:
        MoveFocus(-1);
        break;
    case Key::Right:
    case Key::Left:
        if (onABox) {
            MoveFocus(key == Key::Right ? 1 : -1);
        }
        break;
    case Key::Enter:
        if (GameObject* control = focused()) {
            Tap(*control);
        } else if (!TapBound(key)) {
            MoveFocus(1);
        }
        break;
    case Key::Escape:
        TapBound(key);
        break;
    }
}

bool UIRoot::TapBound(Key key) {
    const auto binding = bindings_.find(key);
    if (binding == bindings_.end()) {
        return false;
    }
    for (UIButton* button : UIButton::Live()) {
        GameObject& control = button->gameObject();
        if (&control.scene() == &gameObject().scene() && control.name() == binding->second &&
            Tap(control)) {
            return true;
        }
    }
    return false;
}

// Off a box, one step past the last control (or before the first) is no control at all: the
// place of the control bound to Enter, which then taps it again. On a box the focus goes round
// its own controls; from nothing in focus there, the first step forward lands on the first and
// the first back on the last.
void UIRoot::MoveFocus(int step) {
    std::vector<GameObject*> ring = Focusable();
    if (UIModal::Active(gameObject().scene()).empty()) {
        ring.push_back(nullptr);
    }
    auto at = std::find(ring.begin(), ring.end(), focus_);
    if (at == ring.end()) {
        at = std::find(ring.begin(), ring.end(), nullptr);
    }
    const auto count = static_cast<std::ptrdiff_t>(ring.size());
    if (count == 0) {
        focus_ = nullptr;
        return;
    }
    const std::ptrdiff_t from = at != ring.end() ? at - ring.begin() : (step > 0 ? -1 : 0);
    focus_ = ring[static_cast<std::size_t>(((from + step) % count + count) % count)];
}

// The controls a tap would reach now that show something, in reading order.
std::vector<GameObject*> UIRoot::Focusable() const {
    std::vector<std::pair<UIButton*, UIRect>> found;
    const Scene& scene = gameObject().scene();
    for (UIButton* button : UIButton::Live()) {
        UIDrawItem item;
        if (&button->gameObject().scene() != &scene || button->WhyNotTappable() ||
            UIModal::WhyCovered(*button->widget()) || !button->widget()->Describe(item)) {
            continue;
        }
        found.emplace_back(button, button->widget()->worldRect());
    }
    // Rows to the canvas unit, so controls laid out on one line read as one.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        const long rowA = std::lround(a.second.center.y);
        const long rowB = std::lround(b.second.center.y);
        return rowA != rowB ? rowA > rowB : a.second.center.x < b.second.center.x;
    });
    std::vector<GameObject*> controls;
    for (const auto& [button, rect] : found) {
        controls.push_back(&button->gameObject());
    }
    return controls;
}

// A touch on a modal screen's background is the screen's, so nothing beneath takes it.
void UIRoot::Began(const Touch& touch) {
    focus_ = nullptr;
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
