#include "platform/tween/UITweener.h"

#include "platform/event/Dispatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

UITweener::UITweener(const UITweener& other)
    : Component(other), duration(other.duration), delay(other.delay), style(other.style),
      ease(other.ease) {
    const Position played = other.Played();
    at_.factor = played.factor;
    at_.forward = played.forward;
}

void UITweener::SetTweenFactor(float value) {
    CatchUp();
    at_.factor = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void UITweener::PlayForward() {
    Play(true);
}

void UITweener::PlayReverse() {
    Play(false);
}

void UITweener::Play(bool forward) {
    CatchUp();
    at_.forward = forward;
    SetEnabled(true);
    Present(at_.factor);
}

void UITweener::ResetToBeginning() {
    CatchUp();
    at_.factor = at_.forward ? 0.0f : 1.0f;
    at_.until = Time::time() + delay;
    Present(at_.factor);
}

void UITweener::Sample(float factor) {
    CatchUp();
    Present(factor);
}

void UITweener::Present(float factor) {
    Show(std::clamp(factor, 0.0f, 1.0f));
}

void UITweener::OnEnable() {
    at_.until = Time::time() + delay;
}

void UITweener::Update() {
    switch (Step(at_, gameObject().scene().time())) {
    case Moved::No:
        return;
    case Moved::Ended:
        Finish();
        return;
    case Moved::On:
        Present(at_.factor);
        break;
    }
    if (MayCoast()) {
        Coast();
    }
}

// The same steps as the Updates it missed, and the value of the last shown.
void UITweener::MakeUpUpdates(std::span<const double> times) {
    Position at = at_;
    bool moved = false;
    for (double now : times) {
        if (Step(at, now) != Moved::No) {
            moved = true;
        }
    }
    at_ = at;
    if (moved) {
        Present(at_.factor);
    }
}

UITweener::Position UITweener::Played() const {
    Position at = at_;
    for (double now : MissedUpdates()) {
        Step(at, now);
    }
    return at;
}

UITweener::Moved UITweener::Step(Position& at, double now) const {
    if (now < at.until) {
        return Moved::No;
    }
    const float seconds = static_cast<float>(now - at.until);
    at.until = now;
    const float step = duration > 0.0f ? seconds / duration : 1.0f;
    at.factor += at.forward ? step : -step;
    if (style == TweenStyle::Once) {
        return (at.forward ? at.factor >= 1.0f : at.factor <= 0.0f) ? Moved::Ended : Moved::On;
    }
    if (style == TweenStyle::Loop) {
        at.factor -= std::floor(at.factor);
    } else {
        Bounce(at);
    }
    return Moved::On;
}

// Reflects the position at the ends as often as the step crossed one, so a frame longer
// than the tween still lands where continuous motion would be.
void UITweener::Bounce(Position& at) const {
    while (at.factor > 1.0f || at.factor < 0.0f) {
        at.factor = at.factor > 1.0f ? 2.0f - at.factor : -at.factor;
        at.forward = !at.forward;
    }
}

void UITweener::Finish() {
    at_.factor = std::clamp(at_.factor, 0.0f, 1.0f);
    Present(at_.factor);
    SetEnabled(false);
    std::vector<std::function<void()>> callbacks = onFinished;
    for (const auto& callback : callbacks) {
        Dispatch("onFinished", callback);
    }
}
