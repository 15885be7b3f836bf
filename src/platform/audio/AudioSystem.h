#pragma once

#include "platform/audio/AudioDevice.h"

#include <memory>

// The engine's sound output and the listener's volume; silent until a backend installs
// a device.
class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();

    AudioDevice& device() { return *device_; }
    // Keeps the listener volume on the new device.
    void SetDevice(std::unique_ptr<AudioDevice> device);

    float volume() const { return volume_; }
    void SetVolume(float volume);

private:
    std::unique_ptr<AudioDevice> device_;
    float volume_ = 1.0f;
};
