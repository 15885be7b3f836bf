#include "ui/AudioManager.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UIRoot.h"
#include "ui/SoundSelector.h"

AudioManager* AudioManager::instance = nullptr;

void AudioManager::Awake() {
    InstanceSlot::Claim(instance, *this);
    audioSource = gameObject().GetComponent<AudioSource>();
}

// The click follows the tap's handler, so the sound button turned on clicks and turned off
// is silent.
void AudioManager::OnEnable() {
    if (UIRoot::instance != nullptr) {
        tapped_ =
            UIRoot::instance->OnTapped().Subscribe([this](GameObject&) { PlayButtonClick(); });
    }
}

void AudioManager::OnDisable() {
    tapped_.Reset();
}

void AudioManager::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

// "Sound" is read at every play, so a toggle takes effect with the next effect.
void AudioManager::PlayEffect(const Clip& clip, float volumeScale) {
    // The default of 1 leaves sound on until a setting is stored.
    if (PlayerPrefs::GetInt("Sound", 1) != 0) {
        source().PlayOneShot(clip, volumeScale);
    }
}

void AudioManager::PlayTouchSpike() {
    // The base scale of 0.12 is combined with the selector's pitch volume; the splash sound does
    // the same with its own volume, while the other effects use fixed scales.
    PlayEffect(touchSpikeClip, SoundSelector::Scaled(0.12f, &SoundSelector::pitchVolume));
}

void AudioManager::PlayDeathSound() {
    PlayEffect(deathClip, 1.0f);
}

void AudioManager::PlayLevelClearSound() {
    PlayEffect(levelClearClip, 1.4f);
}

void AudioManager::PlayWaterSplashSound() {
    PlayEffect(waterSplashClip, SoundSelector::Scaled(0.3f, &SoundSelector::splashVolume));
}

void AudioManager::PlayDiamondCollectSound() {
    PlayEffect(diamonCollectClip, 0.2f);
}

void AudioManager::PlayHighJumpSound() {
    PlayEffect(highJumpClip, 1.4f);
}

void AudioManager::PlayBrickBreakSound() {
    PlayEffect(brickBreakClip, 0.25f);
}

void AudioManager::PlayButtonClick() {
    PlayEffect(buttonClickClip, 1.0f);
}
