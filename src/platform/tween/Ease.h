#pragma once

enum class Ease { Linear, InSine, OutSine, InOutSine };

// Shapes the time fraction t in [0, 1].
float Evaluate(Ease ease, float t);
