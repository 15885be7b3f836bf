/*
 * Keeps a device installed at all times, falling back to the silent one, so device() can be
 * dereferenced without a check.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/SilentAudioDevice.h"

AudioSystem::AudioSystem() : device_(std::make_unique<SilentAudioDevice>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    device_ = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    // The new device has not received earlier volume changes.
    device_->SetMasterGain(volume_);
}

void AudioSystem::SetVolume(float volume) {
    volume_ = volume;
    device_->SetMasterGain(volume_);
}
