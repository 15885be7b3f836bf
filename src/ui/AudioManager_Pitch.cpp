#include "ui/AudioManager_Pitch.h"

#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"

#include <stdexcept>

AudioManager_Pitch* AudioManager_Pitch::instance = nullptr;

void AudioManager_Pitch::Awake() {
    if (instance == nullptr) {
        instance = this;
    }
    audioSource = gameObject().GetComponent<AudioSource>();
}

AudioSource& AudioManager_Pitch::source() const {
    if (audioSource == nullptr) {
        throw std::logic_error(gameObject().name() + " has no audio source");
    }
    return *audioSource;
}

void AudioManager_Pitch::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

// No upper limit: a long streak keeps climbing.
void AudioManager_Pitch::PlayPerfectSound(int perfectCounter) {
    if (PlayerPrefs::GetInt("Sound", 1) == 0) {
        return;
    }
    source().SetPitch(1.0f + 0.1f * static_cast<float>(perfectCounter - 1));
    source().PlayOneShot(perfectClip, 0.8f);
}

void AudioManager_Pitch::SetClip(const Clip& clip) {
    source().clip = clip;
}

void AudioManager_Pitch::PlaySingleSound(const Clip& clip, float volume) {
    source().PlayOneShot(clip, volume);
}

void AudioManager_Pitch::PlayMusic() {
    source().Play();
}

void AudioManager_Pitch::StopMusic() {
    source().Stop();
}

void AudioManager_Pitch::PauseMusic() {
    source().Pause();
}

void AudioManager_Pitch::SetVolume(float volume) {
    source().SetVolume(volume);
}
