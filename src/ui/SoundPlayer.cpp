/*
 * Passes clip, volume and playback requests on to the object's audio source. Each method reaches
 * it through source(), so a player without one throws std::logic_error instead of dereferencing a
 * null pointer.
 */
#include "ui/SoundPlayer.h"

#include "platform/scene/GameObject.h"

#include <stdexcept>

AudioSource& SoundPlayer::source() const {
    if (audioSource == nullptr) {
        throw std::logic_error(gameObject().name() + " has no audio source");
    }
    return *audioSource;
}

void SoundPlayer::SetClip(const Clip& clip) {
    source().clip = clip;
}

void SoundPlayer::PlaySingleSound(const Clip& clip, float volume) {
    source().PlayOneShot(clip, volume);
}

void SoundPlayer::PlayMusic() {
    source().Play();
}

void SoundPlayer::StopMusic() {
    source().Stop();
}

void SoundPlayer::PauseMusic() {
    source().Pause();
}

void SoundPlayer::SetVolume(float volume) {
    source().SetVolume(volume);
}
