/*
 * An audio device that makes no sound: it appends a Call for each request to a vector the test
 * owns. The vector must outlive the device, which keeps just a pointer to it.
 */
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

#include <string>
#include <vector>

// Remembers what reached the device, in order.
class RecordingAudioDevice : public AudioDevice {
public:
    // Values an operation does not have stay zero or empty, so a pause carries its voice and no
    // clip name.
    struct Call {
        std::string op;
        std::string clip;
        float gain = 0.0f;
        float pitch = 0.0f;
        Voice voice = 0;
    };

    explicit RecordingAudioDevice(std::vector<Call>& calls) : calls_(&calls) {}

    void PlayOneShot(const AudioClip& clip, float gain, float pitch) override {
        calls_->push_back({"oneshot", clip.name(), gain, pitch, 0});
    }
    Voice StartVoice(const AudioClip& clip, float gain, float pitch, bool) override {
        // The increment happens while the record is built, so the voice returned below is the one
        // recorded. Voices count from 1, which leaves 0 for calls without a voice; the unnamed
        // flag is not recorded.
        calls_->push_back({"start", clip.name(), gain, pitch, ++lastVoice_});
        return lastVoice_;
    }
    void PauseVoice(Voice voice) override { calls_->push_back({"pause", "", 0, 0, voice}); }
    void StopVoice(Voice voice) override { calls_->push_back({"stop", "", 0, 0, voice}); }
    void SetVoiceGain(Voice voice, float gain) override {
        calls_->push_back({"gain", "", gain, 0, voice});
    }
    void SetMasterGain(float gain) override { calls_->push_back({"master", "", gain, 0, 0}); }

private:
    std::vector<Call>* calls_;
    Voice lastVoice_ = 0;
};
