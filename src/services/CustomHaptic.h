#pragma once

#include "platform/scene/Component.h"

// Turns the facade's three haptic strengths into short vibrations, unless the player has
// switched haptics off; the switch is read at every trigger.
class CustomHaptic : public Cloneable<CustomHaptic> {
public:
    static constexpr int kLightMs = 10;
    static constexpr int kMediumMs = 35;
    static constexpr int kHeavyMs = 60;

    // The first one in the scene; null if there is none.
    static CustomHaptic* instance();

    void OnDestroy() override;

    void Trigger_Light();
    void Trigger_Medium();
    void Trigger_Heavy();

private:
    static CustomHaptic* cached_;

    static void Vibrate(int milliseconds);
};
