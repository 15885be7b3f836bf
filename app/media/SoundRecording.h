#pragma once

#include <memory>

class AudioDevice;

// A run's sound being rendered into a file as the run goes (run --audio-out). The media
// module makes it; the program reaches it only through these calls, so it needs no OpenAL.
class SoundRecording {
public:
    virtual ~SoundRecording() = default;

    // The device the engine plays into, whose mix the recording renders; taken once, before
    // the run. The recording must outlive only the frames it renders, not the device.
    virtual std::unique_ptr<AudioDevice> TakeDevice() = 0;
    // Renders the next seconds of the run's sound. Throws RegularFile::Error naming the file.
    virtual void Advance(double seconds) = 0;
    // Puts the whole file in place; without it no file appears.
    virtual void Finish() = 0;
};
