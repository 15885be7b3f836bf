#pragma once

#include <filesystem>

// OpenAL Soft reads its configuration once per process, at its first use. Every test that
// touches OpenAL calls Configure() first, so the whole process writes its output to a WAV
// file in a temporary directory (the "wave" backend) instead of a sound card.
class OpenAlTestOutput {
public:
    static void Configure();
    // Where the wave backend writes; the file is complete once the device is closed.
    static std::filesystem::path WaveFile();
};
