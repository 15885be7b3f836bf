#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

class OpenAlAudioDevice;

// The mix of a loopback device, rendered frame by frame in step with game time into a
// stereo 16-bit WAV file. The file appears whole or not at all: it is written beside and
// renamed over, and a recording that is never finished leaves nothing behind.
class LoopbackRecorder {
public:
    static constexpr int kSampleRate = 48000;

    // Claims the file at once, so a path that cannot be written fails before the run
    // (RegularFile::Error naming it).
    LoopbackRecorder(OpenAlAudioDevice& device, std::filesystem::path file);
    LoopbackRecorder(const LoopbackRecorder&) = delete;
    LoopbackRecorder& operator=(const LoopbackRecorder&) = delete;
    ~LoopbackRecorder();

    // Renders what the next seconds of the run sound like. The sample count always stands
    // at the total time so far times the rate, rounded, however the time was cut up.
    // Throws RegularFile::Error when the file cannot take them.
    void Advance(double seconds);
    std::int64_t frames() const { return frames_; }

    // Throws RegularFile::Error when the file cannot be written.
    void Finish();

private:
    std::filesystem::path Partial() const;
    [[noreturn]] void Fail(const std::string& problem) const;
    void WriteHeader();

    OpenAlAudioDevice& device_;
    std::filesystem::path file_;
    std::ofstream out_;
    double seconds_ = 0.0;
    std::int64_t frames_ = 0;
    bool finished_ = false;
};
