/*
 * Turns the ball's step into the percentage text for result screens.
 */
#include "ui/LevelProgress.h"

#include "core/Player_Handler.h"
#include "level/Platform_Manager.h"
#include "platform/lang/Messages.h"

int LevelProgress::Percent(int currentStep, int totalStepCount) {
    const int span = totalStepCount - 3;
    if (span == 0) {
        return 0;
    }
    // Progress counts from step 2: step 12 of 23 gives (1200 - 200) / 20 = 50.
    return (currentStep * 100 - 200) / span;
}

std::string LevelProgress::CompletedText() {
    const int percent =
        Percent(Player_Handler::instance->currentStep, Platform_Manager::instance->totalStepCount);
    return Messages::Format("%d%% Completed", {std::to_string(percent)});
}
