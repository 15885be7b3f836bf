#include "ui/AudioManager.h"

AudioManager* AudioManager::instance = nullptr;

void AudioManager::Start() {
    if (instance == nullptr) {
        instance = this;
    }
}

void AudioManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void AudioManager::PlayDeathSound() {}

void AudioManager::PlayLevelClearSound() {}
