#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/UIHandler.h"

#include <optional>
#include <string>
#include <vector>

class Widget;

// A tappable control. Its hit area is the rectangle of the widget on the same object (a
// plain Widget serves as an invisible area); a tap runs the handler bound by name, which
// a copy re-points into the copied tree.
class UIButton : public Cloneable<UIButton> {
public:
    // Tapped again and again while a finger stays on it (see UIRoot); a volume step, say.
    bool repeatsWhileHeld = false;

    // Throws std::invalid_argument when the target has no such operation.
    void Bind(Component& target, std::string operation);
    const UIHandler& handler() const { return handler_; }

    void Click();
    Widget* widget() const;
    // A control that is not interactable still shows and takes the touches that land on it,
    // so nothing beneath gets them, but a tap on it does nothing; `why` says so to a scripted
    // tap. Controls start interactable.
    void SetNotInteractable(std::string why);
    void SetInteractable();
    // Holds taps until the game time `until`, as a control that is not interactable; `what`
    // says why, and a scripted tap is told how long is left.
    void HoldUntil(double until, std::string what);
    void EndHold();
    bool interactable() const;

    // Why a finger could not touch it now (inactive, disabled, no widget, hidden, scaled to
    // nothing, transparent), or nothing when a touch can land on it.
    std::optional<std::string> WhyNotTouchable() const;
    // Why a finger could not tap it now: it cannot be touched, it is held (said before what
    // else may hide it while it is active), or it is not interactable; or nothing when it can
    // be tapped.
    std::optional<std::string> WhyNotTappable() const;

    // The buttons enabled on active objects, in the order they went live: a hit test looks
    // at these instead of walking the scene.
    static const std::vector<UIButton*>& Live();

    void RemapReferences(const CloneMap& map) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::optional<std::string> WhyHeld() const;

    UIHandler handler_;
    std::optional<std::string> notInteractable_;
    double heldUntil_ = 0.0;
    std::string heldWhy_;
};
