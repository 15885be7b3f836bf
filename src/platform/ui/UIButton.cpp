/*
 * Holds a button's bound operation together with the two locks on its taps, a reason string and a
 * timed hold, which are set and cleared independently. Enabling appends the button to a list kept
 * in the engine's UI state and disabling erases it, so the list follows the live buttons. The
 * WhyNot methods test the obstacles in a fixed order and return the first one as text; an empty
 * optional means none was found.
 */
#include "platform/ui/UIButton.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {
// A hold ends on the first frame at or after its end, whatever the rounding of the clock.
constexpr double kClockSlack = 1e-4;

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

// Consults neither lock, so a caller that has to respect them asks interactable() or
// WhyNotTappable() first.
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

void UIButton::HoldUntil(double until, std::string what) {
    heldUntil_ = until;
    heldWhy_ = std::move(what);
}

void UIButton::EndHold() {
    // WhyHeld takes zero as no hold at all, so the old text in heldWhy_ can stay.
    heldUntil_ = 0.0;
}

bool UIButton::interactable() const {
    return !notInteractable_ && !WhyHeld();
}

std::optional<std::string> UIButton::WhyHeld() const {
    if (heldUntil_ <= 0.0) {
        return std::nullopt;
    }
    const double left = heldUntil_ - Time::time();
    // With a hold until 5.35, a clock at 5.34995 leaves 0.00005, which is within the slack, so the
    // hold has ended.
    if (left <= kClockSlack) {
        return std::nullopt;
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", left);
    return heldWhy_ + " and takes taps in " + seconds + " s";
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
    // An inactive or disabled button reports that before its hold. For an active one the hold goes
    // first, ahead of causes such as transparency.
    if (why && !isActiveAndEnabled()) {
        return why;
    }
    if (std::optional<std::string> held = WhyHeld()) {
        return held;
    }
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
