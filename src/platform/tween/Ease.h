#pragma once

enum class Ease { Linear, InSine, OutSine, InOutSine };

// Shapes the time fraction t in [0, 1] by one of the curves.
float EvaluateCurve(Ease ease, float t);

// Shapes the time fraction t in [0, 1]; the even pace, which sliding platforms keep every
// frame, without a call.
inline float Evaluate(Ease ease, float t) {
    return ease == Ease::Linear ? t : EvaluateCurve(ease, t);
}
