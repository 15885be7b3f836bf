/*
 * Runs a whole game session in fixed frames of a sixtieth of a second and lets a test lay out any
 * level through the game's own managers.
 */
#include "support/LevelScene.h"

#include "core/Game_Manager.h"
#include "fx/ColorThemeManager.h"
#include "level/Platform_Manager.h"
#include "level/SavedLevel.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
SessionOptions RealContent() {
    SessionOptions options;
    options.assetDir = SKIPSTONE_ASSET_DIR;
    return options;
}
} // namespace

LevelScene::LevelScene() : session_(RealContent()) {
    Step(6);
}

Platform_Manager& LevelScene::manager() const {
    return *Platform_Manager::instance;
}

// The level is stored first because the number used for the layout is read back from the saved
// value.
void LevelScene::Generate(int level) {
    PlayerPrefs::SetInt("CurrentLevelNumber", level);
    ColorThemeManager::instance->ChangeTheme();
    Game_Manager::instance->currentLevelNumber = SavedLevel::Current();
    manager().GeneratePlatform(Game_Manager::instance->currentLevelNumber);
}

void LevelScene::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        session_.Step(1.0f / 60.0f);
    }
}
