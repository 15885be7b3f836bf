#pragma once

#include "platform/audio/AudioDevice.h"

// No output: what a headless run and a machine without a sound card get. The trace still
// records every sound.
class SilentAudioDevice : public AudioDevice {
public:
    void PlayOneShot(const AudioClip&, float, float) override {}
    Voice StartVoice(const AudioClip&, float, float, bool) override { return ++lastVoice_; }
    void PauseVoice(Voice) override {}
    void StopVoice(Voice) override {}
    void SetVoiceGain(Voice, float) override {}
    void SetMasterGain(float) override {}

private:
    Voice lastVoice_ = 0;
};
