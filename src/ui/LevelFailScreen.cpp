/*
 * Shows how far a lost run got and, on restart, reports the failure and starts the game again.
 */
#include "ui/LevelFailScreen.h"

#include "core/Game_Manager.h"
#include "level/SavedLevel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/ui/UILabel.h"
#include "services/Custom_Ostra.h"
#include "ui/LevelProgress.h"

#include <string>

LevelFailScreen* LevelFailScreen::instance = nullptr;

LevelFailScreen::LevelFailScreen() {
    InstanceSlot::Claim(instance, *this);
    Define("RestartButton", &LevelFailScreen::RestartButton);
}

LevelFailScreen::~LevelFailScreen() {
    InstanceSlot::Release(instance, *this);
}

void LevelFailScreen::EnableScreen(bool isEnable) {
    if (isEnable) {
        // Filled in before the screen appears; hiding leaves the text alone.
        LevelCompletedLabel->SetText(LevelProgress::CompletedText());
    }
    gameObject().SetActive(isEnable);
}

// The stored level number stays unchanged, so the same level is retried. A missing service or game
// manager skips only its own step.
void LevelFailScreen::RestartButton() {
    if (Custom_Ostra* services = Custom_Ostra::instance()) {
        services->GameOver(Custom_Ostra::ProgressionState::Fail,
                           std::to_string(SavedLevel::Current()));
    }
    EnableScreen(false);
    if (Game_Manager* flow = Game_Manager::instance) {
        flow->StartGame();
    }
}
