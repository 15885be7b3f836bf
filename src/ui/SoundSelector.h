#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// Holds the player's choices of the landing, splash and perfect sounds and their volumes,
// and puts the chosen clips into the sound players.
class SoundSelector : public Cloneable<SoundSelector> {
public:
    using Clip = std::shared_ptr<const AudioClip>;
    using Clips = std::vector<Clip>;

    static SoundSelector* instance;

    SoundSelector();

    Clips perfectClips;
    Clips pitchClips;
    Clips splashClips;
    // The stored percent of each list brought into 0..100, times 0.01.
    float splashVolume = 0.3f;
    float pitchVolume = 0.3f;
    float perfectVolume = 0.3f;

    void Start() override;
    void OnDestroy() override;

    void SetPitchClip();
    void SetPerfectClip();
    void SetSplashClip();
    void UpdateVolumes();

    // The list entry a stored index picks: the first one for an index outside the list.
    static std::size_t Index(std::int64_t stored, std::size_t count);
    // The index a press of the change button stores after the one stored.
    static int NextIndex(std::int64_t stored, std::size_t count);
    // The stored percent after one press of a volume step, kept within 0..100.
    static int SteppedPercent(std::int64_t stored, int factor);
    // A volume scale of the effect table under the player's volume: the default 30 percent
    // plays the table's scale, 0 mutes. The clips are made so that 100 percent stays clear
    // of full scale.
    static float Scaled(float tableScale, float SoundSelector::*volume);

private:
    static const Clip& Pick(const Clips& clips, std::string_view key);
};
