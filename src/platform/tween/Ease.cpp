#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

using Curve = float (*)(float);
// Entries must stay in the order of Ease. OutSine at 0.5, for example, gives about 0.707.
constexpr std::array<Curve, 4> kCurves = {
    [](float t) { return t; },
    [](float t) { return 1.0f - std::cos(kPi * t / 2.0f); },
    [](float t) { return std::sin(kPi * t / 2.0f); },
    [](float t) { return -(std::cos(kPi * t) - 1.0f) / 2.0f; },
};
} // namespace

float EvaluateCurve(Ease ease, float t) {
    return kCurves[static_cast<int>(ease)](t);
}
