/*
 * Maps each haptic strength to a fixed duration and sends it through Vibrate, the one place where
 * the player's switch is checked.
 */
#include "services/CustomHaptic.h"

#include "platform/engine/Engine.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/storage/PlayerPrefs.h"

CustomHaptic* CustomHaptic::cached_ = nullptr;

CustomHaptic* CustomHaptic::instance() {
    // A failed lookup leaves the cache null, so the next call searches again.
    if (cached_ == nullptr || cached_->isDestroyed()) {
        cached_ = Engine::Current().scene().FindAnyObjectOfType<CustomHaptic>();
    }
    return cached_;
}

void CustomHaptic::OnDestroy() {
    if (cached_ == this) {
        cached_ = nullptr;
    }
}

void CustomHaptic::Trigger_Light() {
    Vibrate(kLightMs);
}

void CustomHaptic::Trigger_Medium() {
    Vibrate(kMediumMs);
}

void CustomHaptic::Trigger_Heavy() {
    Vibrate(kHeavyMs);
}

void CustomHaptic::Vibrate(int milliseconds) {
    // With nothing stored the default of 1 keeps haptics on; only a stored 0 silences them.
    if (PlayerPrefs::GetInt("Haptic", 1) == 0) {
        return;
    }
    Engine::Current().services().vibration().Vibrate(milliseconds);
}
