#pragma once

class AudioClip;

// Where sound ends up: a real output or nothing. Clips are known by name; a device plays
// the samples it was given for that name and nothing for a name it was not given. Gains
// are linear (1 is the clip's own level, above 1 is louder); pitch 1 is the clip's own
// speed.
class AudioDevice {
public:
    using Voice = int;

    virtual ~AudioDevice() = default;

    // Fire and forget; the device picks a free channel or takes the oldest.
    virtual void PlayOneShot(const AudioClip& clip, float gain, float pitch) = 0;

    // A voice is a source's own clip: started from the beginning, paused, stopped.
    virtual Voice StartVoice(const AudioClip& clip, float gain, float pitch, bool loop) = 0;
    virtual void PauseVoice(Voice voice) = 0;
    virtual void StopVoice(Voice voice) = 0;
    virtual void SetVoiceGain(Voice voice, float gain) = 0;

    // The listener's volume over everything.
    virtual void SetMasterGain(float gain) = 0;
};
