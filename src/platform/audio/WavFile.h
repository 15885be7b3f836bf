#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// RIFF WAVE with 16-bit PCM, mono or stereo: the clips the build generates and the ones
// a sound designer would export.
class WavFile {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Throws Error saying what is wrong with the bytes.
    static std::shared_ptr<const AudioClip> Decode(std::string name,
                                                   const std::vector<std::uint8_t>& bytes);
    static constexpr std::size_t kHeaderSize = 44;

    // What comes before dataSize bytes of 16-bit samples.
    static std::vector<std::uint8_t> Header(std::uint32_t dataSize, int sampleRate, int channels);
    static std::vector<std::uint8_t> Encode(const std::vector<std::int16_t>& samples,
                                            int sampleRate, int channels);
};
