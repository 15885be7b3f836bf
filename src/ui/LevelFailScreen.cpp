#include "ui/LevelFailScreen.h"

#include "core/Game_Manager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UILabel.h"
#include "services/Custom_Ostra.h"
#include "ui/LevelProgress.h"

#include <string>

LevelFailScreen* LevelFailScreen::instance = nullptr;

LevelFailScreen::LevelFailScreen() {
    Define("RestartButton", &LevelFailScreen::RestartButton);
}

void LevelFailScreen::Start() {
    InstanceSlot::Claim(instance, *this);
    gameObject().SetActive(false);
}

void LevelFailScreen::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

void LevelFailScreen::EnableScreen(bool isEnable) {
    if (isEnable) {
        LevelCompletedLabel->SetText(LevelProgress::CompletedText());
    }
    gameObject().SetActive(isEnable);
}

void LevelFailScreen::RestartButton() {
    if (Custom_Ostra* services = Custom_Ostra::instance()) {
        services->GameOver(Custom_Ostra::ProgressionState::Fail,
                           std::to_string(PlayerPrefs::GetInt("CurrentLevelNumber", 1)));
    }
    EnableScreen(false);
    Game_Manager::instance->StartGame();
}
