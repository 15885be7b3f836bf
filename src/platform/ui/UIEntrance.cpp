/*
 * Plays a grow and fade when the object is enabled, driven by game time. Show is the one place
 * that turns progress into scale and panel alpha, and it clears entering_ once progress reaches 1,
 * after which Update does nothing. The taps are held by each button's own timer, separately from
 * the animation.
 */
#include "platform/ui/UIEntrance.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIPanel.h"

#include <algorithm>

void UIEntrance::OnEnable() {
    // While entering, the local scale is a partly grown one, so it must not be taken as the
    // resting scale.
    if (!entering_) {
        restScale_ = transform().localScale();
    }
    shownAt_ = Time::time();
    entering_ = true;
    Show(0.0f);
    ForEachControl(gameObject(), [this](UIButton& control) {
        control.HoldUntil(shownAt_ + guard, "it has just come up");
    });
}

void UIEntrance::Update() {
    if (!entering_) {
        return;
    }
    const float progress =
        duration > 0.0f ? static_cast<float>(Time::time() - shownAt_) / duration : 1.0f;
    Show(std::min(progress, 1.0f));
}

void UIEntrance::OnDisable() {
    if (entering_) {
        // Finishing here restores the resting scale, which the next OnEnable reads again.
        Show(1.0f);
    }
}

void UIEntrance::ShownByPlayer() {
    Show(1.0f);
    ForEachControl(gameObject(), [](UIButton& control) { control.EndHold(); });
}

void UIEntrance::Show(float progress) {
    const float eased = Evaluate(Ease::OutSine, progress);
    // With fromScale 0.9, an eased value of 0.5 gives 0.95 of the resting scale.
    transform().SetLocalScale(restScale_ * (fromScale + (1.0f - fromScale) * eased));
    if (UIPanel* panel = gameObject().GetComponent<UIPanel>()) {
        panel->alpha = fromAlpha + (1.0f - fromAlpha) * eased;
    }
    entering_ = progress < 1.0f;
}

void UIEntrance::ForEachControl(const GameObject& object,
                                const std::function<void(UIButton&)>& visit) {
    if (UIButton* control = object.GetComponent<UIButton>()) {
        visit(*control);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        ForEachControl(*object.GetChild(i), visit);
    }
}
