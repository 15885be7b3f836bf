/*
 * Plays clips through one OpenAL context, on a speaker or into memory. Load fills buffers_ by clip
 * name, and both ways of playing look the clip up there, so a clip has to be loaded before it can
 * sound. One-shots borrow from a fixed pool of sources, while a voice owns its source until
 * StopVoice or the destructor. Since AL calls act on whichever context is current, the methods
 * call Current before they touch a source, a buffer or the listener.
 */
#include "platform/backend/sdl/OpenAlAudioDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/log/Debug.h"

// The browser's OpenAL has no extensions, and so no loopback device.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif
#include <algorithm>
#include <stdexcept>

namespace {
// Lets the table's 1.4 volume scale play louder than the clip.
constexpr float kMaxGain = 4.0f;

// A position of zero relative to the listener leaves nothing for distance or direction to change.
// The maximum gain has to be raised because AL caps a source at 1 by default.
void SetUpSource(ALuint source) {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_MAX_GAIN, kMaxGain);
}

bool Playing(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}
} // namespace

// Each failure closes what was opened before it; on success the returned object owns both the
// device and the context.
std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenDefault() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        Debug::LogWarning("no audio output device; the game runs silent");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr) {
        Debug::LogWarning("the audio output device gives no context; the game runs silent");
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context, false));
}

// Without the extension's header this always gives null, so no object with loopback_ set can exist
// in such a build.
std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenLoopback(int sampleRate) {
#ifndef ALC_SOFT_loopback
    static_cast<void>(sampleRate);
    return nullptr;
#else
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        return nullptr;
    }
    // Extension functions are looked up by name at run time, which is why the extension is checked
    // first.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = open(nullptr);
    if (device == nullptr) {
        return nullptr;
    }
    // Float output is never dithered, so silence renders as zeros and a mix is the same
    // bytes on every run; no HRTF, as a speaker would have.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context, true));
#endif
}

// Takes ownership of the device and context, and makes the whole one-shot pool at once.
OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback), oneShots_(kOneShotSources),
      startedAt_(kOneShotSources, 0) {
    // The sources below are made in the current context, so this must come first.
    Current();
    alGenSources(kOneShotSources, oneShots_.data());
    for (ALuint source : oneShots_) {
        SetUpSource(source);
    }
}

// Sources go before buffers, because AL refuses to delete a buffer that a source still holds. The
// context goes before its device.
OpenAlAudioDevice::~OpenAlAudioDevice() {
    Current();
    for (const auto& [voice, source] : voices_) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (ALuint source : oneShots_) {
        alSourceStop(source);
    }
    alDeleteSources(kOneShotSources, oneShots_.data());
    for (const auto& [clip, buffer] : buffers_) {
        alDeleteBuffers(1, &buffer);
    }
    // A context must not be current when it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// The context is process-wide state; another device may have taken it.
void OpenAlAudioDevice::Current() const {
    if (alcGetCurrentContext() != context_) {
        alcMakeContextCurrent(context_);
    }
}

void OpenAlAudioDevice::Load(const AudioClip& clip) {
    if (buffers_.contains(clip.name())) {
        return;
    }
    Current();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // AL copies the samples, so the clip need not outlive this call. The size is in bytes: 1000
    // samples make 2000.
    alBufferData(
        buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples().data(),
        static_cast<ALsizei>(clip.samples().size() * sizeof(std::int16_t)), clip.sampleRate());
    buffers_.emplace(clip.name(), buffer);
}

// Goes by name alone, so another AudioClip of the same name finds the same buffer. AL never hands
// out 0 as a buffer's name, which leaves it free to mean none.
ALuint OpenAlAudioDevice::BufferFor(const AudioClip& clip) const {
    auto it = buffers_.find(clip.name());
    return it != buffers_.end() ? it->second : 0;
}

// Takes the first idle source, or else the one with the lowest start number: with all busy and
// numbers 5, 3, 9 and higher, the second is cut off.
ALuint OpenAlAudioDevice::FreeOneShotSource() {
    std::size_t pick = 0;
    for (std::size_t i = 0; i < oneShots_.size(); ++i) {
        if (!Playing(oneShots_[i])) {
            pick = i;
            break;
        }
        if (startedAt_[i] < startedAt_[pick]) {
            pick = i;
        }
    }
    // A running count rather than a clock, so no two starts tie.
    startedAt_[pick] = ++starts_;
    return oneShots_[pick];
}

// Every sound starts here, with all its settings written anew, since a pooled source still has
// those of its last sound.
void OpenAlAudioDevice::Start(ALuint source, ALuint buffer, float gain, float pitch, bool loop) {
    // AL does not let the buffer of a playing or paused source be changed.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, std::clamp(gain, 0.0f, kMaxGain));
    // AL takes only pitches above zero.
    alSourcef(source, AL_PITCH, std::max(pitch, 0.01f));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(source);
}

// A clip that was not loaded is skipped before a source is picked, so it cuts off no other sound.
void OpenAlAudioDevice::PlayOneShot(const AudioClip& clip, float gain, float pitch) {
    ALuint buffer = BufferFor(clip);
    if (buffer == 0) {
        return;
    }
    Current();
    Start(FreeOneShotSource(), buffer, gain, pitch, false);
}

AudioDevice::Voice OpenAlAudioDevice::StartVoice(const AudioClip& clip, float gain, float pitch,
                                                 bool loop) {
    // The number is used up even when the clip was not loaded. The caller then holds a voice
    // missing from voices_, and pausing, stopping or setting its gain does nothing.
    Voice voice = ++lastVoice_;
    ALuint buffer = BufferFor(clip);
    if (buffer == 0) {
        return voice;
    }
    Current();
    ALuint source = 0;
    alGenSources(1, &source);
    SetUpSource(source);
    voices_.emplace(voice, source);
    Start(source, buffer, gain, pitch, loop);
    return voice;
}

void OpenAlAudioDevice::PauseVoice(Voice voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        Current();
        alSourcePause(it->second);
    }
}

// A voice already stopped is no longer in the map, so stopping it twice is harmless.
void OpenAlAudioDevice::StopVoice(Voice voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        Current();
        alSourceStop(it->second);
        alDeleteSources(1, &it->second);
        voices_.erase(it);
    }
}

void OpenAlAudioDevice::SetVoiceGain(Voice voice, float gain) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        Current();
        alSourcef(it->second, AL_GAIN, std::clamp(gain, 0.0f, kMaxGain));
    }
}

// The listener's gain scales every source in the context; only negative values are cut.
void OpenAlAudioDevice::SetMasterGain(float gain) {
    Current();
    alListenerf(AL_GAIN, std::max(gain, 0.0f));
}

// Each call carries the mix on from where the last one ended. A frame is a left and a right
// sample, so 480 frames give 960 values.
std::vector<std::int16_t> OpenAlAudioDevice::Render(int frames) {
    if (!loopback_) {
        throw std::logic_error("only a loopback device renders into memory");
    }
    std::vector<float> mix(static_cast<std::size_t>(frames) * 2);
#ifdef ALC_SOFT_loopback
    Current();
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
    render(device_, mix.data(), frames);
#endif
    std::vector<std::int16_t> samples(mix.size());
    // Rounded half away from zero by hand: the library call costs more than the mix.
    std::transform(mix.begin(), mix.end(), samples.begin(), [](float level) {
        // Clamped before scaling, so that loud mixes stay within 16 bits.
        const float scaled = std::clamp(level, -1.0f, 1.0f) * 32767.0f;
        // The cast cuts towards zero, so the half is added away from zero first: 0.5 scales to
        // 16383.5 and becomes 16384, and -0.5 becomes -16384.
        return static_cast<std::int16_t>(scaled + (scaled < 0.0f ? -0.5f : 0.5f));
    });
    return samples;
}
