#include "platform/tween/UITweener.h"

#include "platform/event/Dispatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

UITweener::UITweener(const UITweener& other)
    : Component(other), duration(other.duration), delay(other.delay), style(other.style),
      ease(other.ease), factor_(other.factor_), forward_(other.forward_) {}

void UITweener::SetTweenFactor(float value) {
    factor_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void UITweener::PlayForward() {
    Play(true);
}

void UITweener::PlayReverse() {
    Play(false);
}

void UITweener::Play(bool forward) {
    forward_ = forward;
    SetEnabled(true);
    Sample(factor_);
}

void UITweener::ResetToBeginning() {
    factor_ = forward_ ? 0.0f : 1.0f;
    playedUntil_ = Time::time() + delay;
    Sample(factor_);
}

void UITweener::Sample(float factor) {
    Show(std::clamp(factor, 0.0f, 1.0f));
}

void UITweener::OnEnable() {
    playedUntil_ = Time::time() + delay;
}

void UITweener::Update() {
    double now = gameObject().scene().time();
    if (now < playedUntil_) {
        return;
    }
    float seconds = static_cast<float>(now - playedUntil_);
    playedUntil_ = now;
    Advance(seconds);
}

void UITweener::Advance(float seconds) {
    float step = duration > 0.0f ? seconds / duration : 1.0f;
    factor_ += forward_ ? step : -step;
    if (style == TweenStyle::Once) {
        if (forward_ ? factor_ >= 1.0f : factor_ <= 0.0f) {
            Finish();
            return;
        }
    } else if (style == TweenStyle::Loop) {
        factor_ -= std::floor(factor_);
    } else {
        Bounce();
    }
    Sample(factor_);
}

// Reflects the position at the ends as often as the step crossed one, so a frame longer
// than the tween still lands where continuous motion would be.
void UITweener::Bounce() {
    while (factor_ > 1.0f || factor_ < 0.0f) {
        factor_ = factor_ > 1.0f ? 2.0f - factor_ : -factor_;
        forward_ = !forward_;
    }
}

void UITweener::Finish() {
    factor_ = std::clamp(factor_, 0.0f, 1.0f);
    Sample(factor_);
    SetEnabled(false);
    std::vector<std::function<void()>> callbacks = onFinished;
    for (const auto& callback : callbacks) {
        Dispatch("onFinished", callback);
    }
}
