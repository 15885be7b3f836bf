#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

#include <filesystem>
#include <memory>
#include <vector>

class ContentReader;
class OpenAlAudioDevice;

// The samples of every clip the content names ("/sounds/clips"), read from NAME.wav in the
// sound directory the build fills.
class SoundBank {
public:
    // Throws ContentError naming the file that is missing or not a usable sound.
    static SoundBank Load(const ContentReader& content, const std::filesystem::path& soundDir);

    const std::vector<std::shared_ptr<const AudioClip>>& clips() const { return clips_; }

    // The system's sound output with every clip loaded; the silent device, with one log
    // line, when the machine has none.
    std::unique_ptr<AudioDevice> OpenOutput() const;
    // A device that renders into memory with every clip loaded; null when OpenAL Soft has
    // no loopback device.
    std::unique_ptr<OpenAlAudioDevice> OpenLoopback(int sampleRate) const;

private:
    void LoadInto(OpenAlAudioDevice& device) const;

    std::vector<std::shared_ptr<const AudioClip>> clips_;
};
