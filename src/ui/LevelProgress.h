#pragma once

#include <string>

// How far into the level the ball got, as the result screens report it.
class LevelProgress {
public:
    // Whole percent, truncated toward zero and not clamped; 0 for a level of 3 steps.
    static int Percent(int currentStep, int totalStepCount);
    // The running ball's progress in its level, as "<percent>% Completed".
    static std::string CompletedText();
};
