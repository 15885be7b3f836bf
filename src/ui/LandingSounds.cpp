#include "ui/LandingSounds.h"

#include "core/Player_Handler.h"
#include "ui/AudioManager.h"
#include "ui/AudioManager_Pitch.h"

namespace {
// The pitched player is a scene object of its own; a scene without it plays no perfect sound.
void PlayPerfectSound(int perfectCounter) {
    if (AudioManager_Pitch::instance != nullptr) {
        AudioManager_Pitch::instance->PlayPerfectSound(perfectCounter);
    }
}
} // namespace

void LandingSounds::Start() {
    Player_Handler* ball = Player_Handler::instance;
    if (ball == nullptr) {
        return;
    }
    const EventSink<const Landing&> landings = ball->OnLanding();
    listening_.push_back(landings.Subscribe(LandingStep::Chime, &LandingSounds::Chime));
    listening_.push_back(landings.Subscribe(LandingStep::Touch, &LandingSounds::Touch));
    listening_.push_back(landings.Subscribe(LandingStep::JumpSound, &LandingSounds::JumpSound));
    listening_.push_back(landings.Subscribe(LandingStep::BreakSound, &LandingSounds::BreakSound));
    listening_.push_back(ball->OnDiamondCollected().Subscribe(
        DiamondStep::Sound, [](glm::vec3) { AudioManager::instance->PlayDiamondCollectSound(); }));
}

// The perfect sound rises with the combo the ball came down with; a tank chimes so in a
// boost and splashes otherwise.
void LandingSounds::Chime(const Landing& landing) {
    if (landing.tile == Tile::ColorChanger && landing.outcome == LandingOutcome::Dip) {
        AudioManager::instance->PlayWaterSplashSound();
    } else if (landing.tile == Tile::ColorChanger || (landing.scored && landing.perfect)) {
        PlayPerfectSound(landing.combo);
    }
}

void LandingSounds::Touch(const Landing& landing) {
    if (landing.scored && !landing.perfect) {
        AudioManager::instance->PlayTouchSpike();
    }
}

void LandingSounds::JumpSound(const Landing& landing) {
    if (landing.tile == Tile::Jumper) {
        AudioManager::instance->PlayHighJumpSound();
    }
}

void LandingSounds::BreakSound(const Landing& landing) {
    if (landing.tile == Tile::Cracked) {
        AudioManager::instance->PlayBrickBreakSound();
    }
}
