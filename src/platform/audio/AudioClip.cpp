/*
 * Builds clips, either from real samples or, through Named, as empty ones that carry just a name.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate,
                     int channels)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate),
      channels_(channels) {
    // Keeps length() from dividing by zero. The message uses name_ because the parameter has been
    // moved from.
    if (sampleRate_ <= 0 || (channels_ != 1 && channels_ != 2)) {
        throw std::invalid_argument("clip " + name_ +
                                    ": needs a positive rate and 1 or 2 channels");
    }
}

std::shared_ptr<const AudioClip> AudioClip::Named(std::string name) {
    return std::make_shared<const AudioClip>(std::move(name), std::vector<std::int16_t>{}, 44100,
                                             1);
}

float AudioClip::length() const {
    // Samples count both channels: 88200 stereo samples at 44100 last one second.
    return static_cast<float>(samples_.size()) / static_cast<float>(channels_) /
           static_cast<float>(sampleRate_);
}
