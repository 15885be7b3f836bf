/*
 * Turns the content's list of clip names into decoded clips held in memory, then feeds them to the
 * device that is opened. Load comes first and stops at the first file that fails, so a bank it
 * returns is complete. Both ways of opening an OpenAL device share one loop that passes it the
 * clips.
 */
#include "content/SoundBank.h"

#include "content/ContentError.h"
#include "content/ContentReader.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/audio/WavFile.h"
#include "platform/backend/sdl/OpenAlAudioDevice.h"

#include <fstream>
#include <iterator>

namespace {
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ContentError(file.string() + ": the sound cannot be read");
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

SoundBank SoundBank::Load(const ContentReader& content, const std::filesystem::path& soundDir) {
    SoundBank bank;
    for (const std::string& name : content.Child("sounds").Strings("clips", 1)) {
        std::filesystem::path file = soundDir / (name + ".wav");
        try {
            bank.clips_.push_back(WavFile::Decode(name, ReadBytes(file)));
        } catch (const WavFile::Error& e) {
            // The decoder is given only the clip's name and bytes, so the path is added here,
            // where it is known.
            throw ContentError(file.string() + ": not a usable sound (" + e.what() + ")");
        }
    }
    return bank;
}

std::unique_ptr<AudioDevice> SoundBank::OpenOutput() const {
    std::unique_ptr<OpenAlAudioDevice> device = OpenAlAudioDevice::OpenDefault();
    if (!device) {
        // The silent device is returned as it is, without going through LoadInto.
        return std::make_unique<SilentAudioDevice>();
    }
    LoadInto(*device);
    return device;
}

std::unique_ptr<OpenAlAudioDevice> SoundBank::OpenLoopback(int sampleRate) const {
    std::unique_ptr<OpenAlAudioDevice> device = OpenAlAudioDevice::OpenLoopback(sampleRate);
    if (device) {
        LoadInto(*device);
    }
    return device;
}

void SoundBank::LoadInto(OpenAlAudioDevice& device) const {
    for (const auto& clip : clips_) {
        device.Load(*clip);
    }
}
