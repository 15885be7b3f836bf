/*
 * Turns landings of the ball into haptic calls on the facade, which is looked up anew for each
 * one, so a missing facade just means no haptic.
 */
#include "services/LandingHaptics.h"

#include "core/Player_Handler.h"
#include "services/Custom_Ostra.h"

namespace {
void Haptic(Custom_Ostra::TriggerType type) {
    if (Custom_Ostra* services = Custom_Ostra::instance()) {
        services->TriggerHaptic(type);
    }
}
} // namespace

void LandingHaptics::Start() {
    Player_Handler* ball = Player_Handler::instance;
    // Subscribing happens only here, so a ball that appears later is not picked up.
    if (ball == nullptr) {
        return;
    }
    const EventSink<const Landing&> landings = ball->OnLanding();
    listening_.push_back(landings.Subscribe(LandingStep::Buzz, &LandingHaptics::Buzz));
    listening_.push_back(landings.Subscribe(LandingStep::Launch, &LandingHaptics::Launch));
}

void LandingHaptics::Buzz(const Landing& landing) {
    // A scoring landing on a jump pad asks for both haptics, one from each handler.
    if (landing.scored) {
        Haptic(Custom_Ostra::TriggerType::Light);
    }
}

void LandingHaptics::Launch(const Landing& landing) {
    if (landing.tile == Tile::Jumper) {
        Haptic(Custom_Ostra::TriggerType::Heavy);
    }
}
