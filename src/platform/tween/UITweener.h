#pragma once

#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <span>
#include <vector>

enum class TweenStyle { Once, Loop, PingPong };

// A reusable tween component: it moves its play position (tweenFactor, 0 at `from`, 1 at
// `to`) by 1/duration per second of game time while enabled, and applies the eased value
// to its object every Update. Enabling plays from the current position in the current
// direction, after `delay`; the time of the frame in which it is enabled does not count.
// A Once tween that reaches its end (1 forward, 0 in reverse) disables itself and then
// calls onFinished. Loop wraps around; PingPong turns back at either end.
class UITweener : public Component {
public:
    UITweener() = default;
    // A copy keeps the settings and play position but not onFinished, whose captures
    // belong to the original.
    UITweener(const UITweener& other);

    float duration = 1.0f;
    float delay = 0.0f;
    TweenStyle style = TweenStyle::Once;
    Ease ease = Ease::Linear;
    std::vector<std::function<void()>> onFinished;

    float tweenFactor() const { return coasting() ? Played().factor : at_.factor; }
    // Clamped to 0..1; applied at the next Update (or Sample).
    void SetTweenFactor(float value);
    bool playingForward() const { return coasting() ? Played().forward : at_.forward; }

    // Sets the direction, enables the tween and applies the current position at once.
    void PlayForward();
    void PlayReverse();
    // Back to the start of the current direction (0 forward, 1 in reverse), applied at once;
    // the delay starts again.
    void ResetToBeginning();
    // Applies the value at the factor without moving the play position.
    void Sample(float factor);

    void OnEnable() override;
    void Update() override;

protected:
    // Asked at the end of each Update that moved it: whether it may coast (see
    // Component::Coast) from now on. Only a tween that never ends can, as its end would call
    // onFinished.
    virtual bool MayCoast() { return false; }
    void MakeUpUpdates(std::span<const double> times) override;

    // Exact at both ends, and an axis whose ends agree never moves by a rounding step.
    template <class T> static T Lerp(const T& from, const T& to, float t) {
        return t >= 1.0f ? to : from + (to - from) * t;
    }
    // Applies the value for an eased factor (0 at from, 1 at to).
    virtual void Apply(float easedFactor) = 0;
    // Shows the play position (0..1): applies its eased value.
    virtual void Show(float factor) { Apply(Evaluate(ease, factor)); }

private:
    struct Position {
        float factor = 0.0f;
        bool forward = true;
        // Game time up to which the play position has been advanced; later while delayed.
        double until = 0.0;
    };

    enum class Moved { No, On, Ended };

    // The play position with what a coasting tween missed made up.
    Position Played() const;
    // Moves the position on to a frame at that time, as its Update does; Ended at the end of
    // a Once tween.
    Moved Step(Position& at, double now) const;
    void Bounce(Position& at) const;
    void Present(float factor);
    void Play(bool forward);
    void Finish();

    Position at_;
};
