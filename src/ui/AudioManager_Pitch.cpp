/*
 * Plays the streak sound at a pitch computed from the streak's length, provided that the sound
 * setting is on.
 */
#include "ui/AudioManager_Pitch.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/SoundSelector.h"

AudioManager_Pitch* AudioManager_Pitch::instance = nullptr;

void AudioManager_Pitch::Awake() {
    InstanceSlot::Claim(instance, *this);
    audioSource = gameObject().GetComponent<AudioSource>();
}

void AudioManager_Pitch::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

// No upper limit: a long streak keeps climbing.
void AudioManager_Pitch::PlayPerfectSound(int perfectCounter) {
    if (PlayerPrefs::GetInt("Sound", 1) == 0) {
        return;
    }
    // Each step adds 0.1: a streak of 1 plays at 1.0 and a streak of 4 at 1.3. The pitch is set
    // before the clip starts.
    source().SetPitch(1.0f + 0.1f * static_cast<float>(perfectCounter - 1));
    source().PlayOneShot(perfectClip, SoundSelector::Scaled(0.8f, &SoundSelector::perfectVolume));
}
