#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A sound: 16-bit PCM samples, interleaved when there are two channels. The name is its
// identity: the scene's clips carry only names, and an audio device is given the samples
// of each name before the game starts.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate, int channels);
    static std::shared_ptr<const AudioClip> Named(std::string name);

    const std::string& name() const { return name_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    float length() const;

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int sampleRate_;
    int channels_;
};
