#include "ui/LevelClearScreen.h"

#include "core/Game_Manager.h"
#include "fx/ColorThemeManager.h"
#include "level/SavedLevel.h"
#include "platform/lang/Messages.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UILabel.h"
#include "services/Custom_Ostra.h"

#include <limits>
#include <string>

LevelClearScreen* LevelClearScreen::instance = nullptr;

namespace {
// No level number lies beyond the largest the store holds; that level is played again.
int NextLevel(int cleared) {
    return cleared < std::numeric_limits<int>::max() ? cleared + 1 : cleared;
}
} // namespace

LevelClearScreen::LevelClearScreen() {
    InstanceSlot::Claim(instance, *this);
    Define("StartNewLevel", &LevelClearScreen::StartNewLevel);
}

LevelClearScreen::~LevelClearScreen() {
    InstanceSlot::Release(instance, *this);
}

void LevelClearScreen::EnableScreen(bool isEnable) {
    if (isEnable) {
        LevelClearLabel->SetText(
            Messages::Format("Level %d Passed", {std::to_string(SavedLevel::Current())}));
    }
    gameObject().SetActive(isEnable);
}

// The theme follows the stored level number, so the number is raised before the theme
// changes and the next level starts.
void LevelClearScreen::StartNewLevel() {
    const int cleared = SavedLevel::Current();
    if (Custom_Ostra* services = Custom_Ostra::instance()) {
        services->LevelClear(Custom_Ostra::ProgressionState::Complete, std::to_string(cleared));
    }
    PlayerPrefs::SetInt("CurrentLevelNumber", NextLevel(cleared));
    EnableScreen(false);
    if (ColorThemeManager* themes = ColorThemeManager::instance) {
        themes->ChangeTheme();
    }
    if (Game_Manager* flow = Game_Manager::instance) {
        flow->StartGame();
    }
}
