/*
 * Drives a run from level layout to its end by calling the other handlers in a fixed order. Start
 * schedules StartGame, which builds the level and readies the ball. A lost ball arrives at
 * ContinuePopUp, which either offers a continue or goes on to GameOver; a cleared level arrives at
 * LevelClear. The calls go through instance pointers that are used unchecked, apart from the
 * services, which may be absent and are tested each time.
 */
#include "core/Game_Manager.h"

#include "core/Camera_Handler.h"
#include "core/PlayerParent_Handler.h"
#include "core/Player_Handler.h"
#include "fx/PerfectEffectHandler.h"
#include "level/Platform_Manager.h"
#include "level/SavedLevel.h"
#include "platform/engine/Application.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/Custom_Ostra.h"
#include "ui/AudioManager.h"
#include "ui/ContinueScreen.h"
#include "ui/GameHUD.h"
#include "ui/LevelClearScreen.h"
#include "ui/LevelFailScreen.h"

#include <string>

Game_Manager* Game_Manager::instance = nullptr;

// Invoke names its method by text, so a name passed to it, such as "goLevelClearDelay", has to
// match one registered here.
Game_Manager::Game_Manager() {
    Define("StartGame", &Game_Manager::StartGame);
    Define("RestartGame", &Game_Manager::RestartGame);
    Define("GameOver", &Game_Manager::GameOver);
    Define("ContinuePopUp", &Game_Manager::ContinuePopUp);
    Define("ContinueGame", &Game_Manager::ContinueGame);
    Define("LevelClear", &Game_Manager::LevelClear);
    Define("goLevelClearDelay", &Game_Manager::goLevelClearDelay);
}

void Game_Manager::Start() {
    InstanceSlot::Claim(instance, *this);
    QualitySettings::SetQualityLevel(2);
    Application::SetTargetFrameRate(60);
    // StartGame needs the instances that the camera, the ball and its parent claim in their own
    // Start, so it must not run directly from here; the short delay lets those run first.
    Invoke("StartGame", 0.02f);
}

void Game_Manager::OnEnable() {
    if (Custom_Ostra* services = Custom_Ostra::instance()) {
        fpsCheck_ = services->FPSCheckComplete().Subscribe(
            [this](float fps) { Custom_Ostra_FPSCheckComplete(fps); });
    }
}

void Game_Manager::OnDisable() {
    fpsCheck_.Reset();
}

void Game_Manager::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

// A rate of 54.9 lowers the quality and switches the stored haptic setting off; 55 keeps the
// higher quality. A later good result does not switch haptics back on.
void Game_Manager::Custom_Ostra_FPSCheckComplete(float _fps) {
    if (_fps < 55.0f) {
        PlayerPrefs::SetInt("Haptic", 0);
        QualitySettings::SetQualityLevel(0);
    } else {
        QualitySettings::SetQualityLevel(2);
    }
}

void Game_Manager::StartGame() {
    currentLevelNumber = SavedLevel::Current();
    GameHUD::instance->ShowBestScore();
    GameHUD::instance->UpdateScore(Player_Handler::instance->score);
    PerfectEffectHandler::instance->ResetMaterial();
    Camera_Handler::instance->InitializeCamera();
    // The platforms must be laid out before the next two calls, since both take the ball's colour
    // from the first platform's tile.
    Platform_Manager::instance->GeneratePlatform(currentLevelNumber);
    Player_Handler::instance->AssignCharacter();
    PlayerParent_Handler::instance->StartPlayerMovement();
    if (Custom_Ostra* services = Custom_Ostra::instance()) {
        services->TriggerHaptic(Custom_Ostra::TriggerType::Heavy);
        services->LevelStart(Custom_Ostra::ProgressionState::Start,
                             std::to_string(SavedLevel::Current()));
    }
}

void Game_Manager::RestartGame() {
    Camera_Handler::instance->InitializeCamera();
    PlayerParent_Handler::instance->StartPlayerMovement();
}

void Game_Manager::GameOver() {
    PlayerParent_Handler::instance->StopPlayerMovement();
    LevelFailScreen::instance->EnableScreen(true);
    Player_Handler& ball = *Player_Handler::instance;
    // The score is compared before it is cleared below. With a best of 40, a run of 55 stores 55;
    // an equal score writes nothing.
    if (PlayerPrefs::GetInt("BestScore", 0) < ball.score) {
        PlayerPrefs::SetInt("BestScore", ball.score);
    }
    ball.score = 0;
    ball.currentStep = 0;
}

void Game_Manager::ContinuePopUp() {
    AudioManager::instance->PlayDeathSound();
    Custom_Ostra* services = Custom_Ostra::instance();
    if (services != nullptr) {
        services->TriggerHaptic(Custom_Ostra::TriggerType::Heavy);
    }
    // Past this test services is not null, which the event call at the end relies on. The score
    // and step are kept while the continue screen is open.
    if (services == nullptr || !services->isRewardedVideoAvailable()) {
        GameOver();
        return;
    }
    PlayerParent_Handler::instance->StopPlayerMovement();
    ContinueScreen::instance->EnableScreen(true);
    services->SendCustomEvent("ContinuePopUpOpen");
}

void Game_Manager::ContinueGame() {
    PerfectEffectHandler::instance->ResetMaterial();
    // The step reached before the loss is still in place here, because only GameOver and a fresh
    // start of the ball reset it.
    Platform_Manager::instance->SetPlatformsForContinueGame(Player_Handler::instance->currentStep);
    PlayerParent_Handler::instance->StartPlayerMovement_Continue();
}

void Game_Manager::LevelClear() {
    PlayerParent_Handler::instance->StopPlayerMovement();
    Invoke("goLevelClearDelay", 1.0f);
    AudioManager::instance->PlayLevelClearSound();
    if (Custom_Ostra* services = Custom_Ostra::instance()) {
        services->TriggerHaptic(Custom_Ostra::TriggerType::Heavy);
    }
}

void Game_Manager::goLevelClearDelay() {
    LevelClearScreen::instance->EnableScreen(true);
}
