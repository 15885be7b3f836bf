/*
 * Records a run's sound by pairing a loopback device with a recorder that renders from it. Start
 * loads the clips and builds the pair, TakeDevice gives the device away, and Advance and Finish go
 * straight to the recorder, which still works on the device this object no longer owns.
 */
#include "media/LoopbackSoundRecording.h"

#include "content/SoundBank.h"
#include "platform/backend/sdl/OpenAlAudioDevice.h"

#include <stdexcept>

std::unique_ptr<SoundRecording> LoopbackSoundRecording::Start(const ContentReader& content,
                                                              const std::filesystem::path& soundDir,
                                                              const std::filesystem::path& file) {
    std::unique_ptr<OpenAlAudioDevice> device =
        SoundBank::Load(content, soundDir).OpenLoopback(LoopbackRecorder::kSampleRate);
    if (!device) {
        throw std::runtime_error("OpenAL Soft has no loopback device here, so --audio-out "
                                 "cannot render the sound");
    }
    return std::make_unique<LoopbackSoundRecording>(std::move(device), file);
}

// The recorder keeps a reference to the device, which stays where it is once the engine
// owns it.
LoopbackSoundRecording::LoopbackSoundRecording(std::unique_ptr<OpenAlAudioDevice> device,
                                               const std::filesystem::path& file)
    : device_(std::move(device)), recorder_(*device_, file) {}

// Defined here because the header only forward-declares OpenAlAudioDevice, and unique_ptr needs
// the complete type to delete it.
LoopbackSoundRecording::~LoopbackSoundRecording() = default;

std::unique_ptr<AudioDevice> LoopbackSoundRecording::TakeDevice() {
    // Leaves device_ null, so a second call would return null.
    return std::move(device_);
}

void LoopbackSoundRecording::Advance(double seconds) {
    recorder_.Advance(seconds);
}

void LoopbackSoundRecording::Finish() {
    recorder_.Finish();
}
