#pragma once

#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Sound through OpenAL Soft: each clip given to Load becomes one AL buffer, one-shots
// share a pool of sources (the one started longest ago gives way when all are busy), and
// each voice has a source of its own. Everything plays unpositioned, at the listener.
class OpenAlAudioDevice : public AudioDevice {
public:
    static constexpr int kOneShotSources = 16;

    // The system's default output; null when there is none (the reason goes to the log).
    static std::unique_ptr<OpenAlAudioDevice> OpenDefault();
    // Renders into memory instead of a speaker (ALC_SOFT_loopback), as fast as asked; null
    // when the extension is missing.
    static std::unique_ptr<OpenAlAudioDevice> OpenLoopback(int sampleRate);

    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;
    ~OpenAlAudioDevice() override;

    // The samples to play for the clip's name from now on; a name loaded before keeps
    // its first samples.
    void Load(const AudioClip& clip);

    void PlayOneShot(const AudioClip& clip, float gain, float pitch) override;
    Voice StartVoice(const AudioClip& clip, float gain, float pitch, bool loop) override;
    void PauseVoice(Voice voice) override;
    void StopVoice(Voice voice) override;
    void SetVoiceGain(Voice voice, float gain) override;
    void SetMasterGain(float gain) override;

    // The next frames of a loopback device's mix, stereo 16-bit interleaved; throws
    // std::logic_error on any other device.
    std::vector<std::int16_t> Render(int frames);

private:
    OpenAlAudioDevice(ALCdevice* device, ALCcontext* context, bool loopback);

    // Zero for a name that was never loaded.
    ALuint BufferFor(const AudioClip& clip) const;
    ALuint FreeOneShotSource();
    void Start(ALuint source, ALuint buffer, float gain, float pitch, bool loop);
    void Current() const;

    ALCdevice* device_;
    ALCcontext* context_;
    bool loopback_;
    std::map<std::string, ALuint, std::less<>> buffers_;
    std::vector<ALuint> oneShots_;
    std::vector<std::uint64_t> startedAt_;
    std::uint64_t starts_ = 0;
    std::map<Voice, ALuint> voices_;
    Voice lastVoice_ = 0;
};
