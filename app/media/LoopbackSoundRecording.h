#pragma once

#include "media/SoundRecording.h"
#include "platform/backend/sdl/LoopbackRecorder.h"

#include <filesystem>

class ContentReader;
class OpenAlAudioDevice;

// A recording through OpenAL Soft's loopback device, sample-exact with game time.
class LoopbackSoundRecording : public SoundRecording {
public:
    // Loads every clip of the content into a loopback device and claims the file. Throws
    // std::runtime_error when OpenAL Soft has no loopback device, RegularFile::Error when
    // the file cannot be written.
    static std::unique_ptr<SoundRecording> Start(const ContentReader& content,
                                                 const std::filesystem::path& soundDir,
                                                 const std::filesystem::path& file);

    LoopbackSoundRecording(std::unique_ptr<OpenAlAudioDevice> device,
                           const std::filesystem::path& file);
    ~LoopbackSoundRecording() override;

    std::unique_ptr<AudioDevice> TakeDevice() override;
    void Advance(double seconds) override;
    void Finish() override;

private:
    std::unique_ptr<OpenAlAudioDevice> device_;
    LoopbackRecorder recorder_;
};
