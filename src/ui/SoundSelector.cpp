/*
 * Turns the stored sound choices and volumes into what the sound players use. Start claims the
 * shared instance and schedules four handlers by the names the constructor defines: three copy a
 * picked clip into AudioManager or AudioManager_Pitch, the fourth refreshes the volume fields.
 * Those fields are a cached copy, so a volume stored later has no effect until UpdateVolumes runs
 * again.
 */
#include "ui/SoundSelector.h"

#include "platform/scene/InstanceSlot.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/AudioManager.h"
#include "ui/AudioManager_Pitch.h"

#include <algorithm>
#include <stdexcept>
#include <string>

SoundSelector* SoundSelector::instance = nullptr;

namespace {
constexpr float kDefaultVolume = 0.3f;

// Divided rather than multiplied by 0.01, so the default is exactly kDefaultVolume and
// plays the table's scales unchanged.
float Fraction(std::string_view key) {
    // A stored 250 gives 1.0 and a stored -5 gives 0.
    const std::int64_t stored = PlayerPrefs::GetInt(key, 30);
    return static_cast<float>(std::clamp<std::int64_t>(stored, 0, 100)) / 100.0f;
}
} // namespace

SoundSelector::SoundSelector() {
    Define("SetPitchClip", &SoundSelector::SetPitchClip);
    Define("SetPerfectClip", &SoundSelector::SetPerfectClip);
    Define("SetSplashClip", &SoundSelector::SetSplashClip);
    Define("UpdateVolumes", &SoundSelector::UpdateVolumes);
}

void SoundSelector::Start() {
    InstanceSlot::Claim(instance, *this);
    // The clip setters dereference the two manager instances, so they run a moment after Start, by
    // which time those must be set.
    Invoke("SetPitchClip", 0.02f);
    Invoke("SetPerfectClip", 0.02f);
    Invoke("SetSplashClip", 0.02f);
    Invoke("UpdateVolumes", 0.02f);
}

void SoundSelector::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

std::size_t SoundSelector::Index(std::int64_t stored, std::size_t count) {
    const bool inList = stored >= 0 && static_cast<std::uint64_t>(stored) < count;
    return inList ? static_cast<std::size_t>(stored) : 0;
}

int SoundSelector::NextIndex(std::int64_t stored, std::size_t count) {
    const bool inList = stored >= 0 && static_cast<std::uint64_t>(stored) < count;
    // With three clips, 1 gives 2, while the last index 2 and an outside index such as 7 both give
    // 0.
    return inList && static_cast<std::uint64_t>(stored) + 1 < count ? static_cast<int>(stored + 1)
                                                                    : 0;
}

int SoundSelector::SteppedPercent(std::int64_t stored, int factor) {
    return static_cast<int>(std::clamp<std::int64_t>(stored + factor, 0, 100));
}

float SoundSelector::Scaled(float tableScale, float SoundSelector::*volume) {
    // At 60 percent the ratio is 0.6 / 0.3 = 2, so a table scale of 0.2 plays at 0.4. Without an
    // instance the ratio is 1.
    const float fraction = instance != nullptr ? instance->*volume : kDefaultVolume;
    return tableScale * (fraction / kDefaultVolume);
}

// The content guarantees a list is never empty.
const SoundSelector::Clip& SoundSelector::Pick(const Clips& clips, std::string_view key) {
    if (clips.empty()) {
        throw std::logic_error("no clips to choose the " + std::string(key) + " from");
    }
    return clips[Index(PlayerPrefs::GetInt(key, 0), clips.size())];
}

void SoundSelector::SetPitchClip() {
    AudioManager::instance->touchSpikeClip = Pick(pitchClips, "PitchType");
}

void SoundSelector::SetPerfectClip() {
    AudioManager_Pitch::instance->perfectClip = Pick(perfectClips, "PerfectType");
}

void SoundSelector::SetSplashClip() {
    AudioManager::instance->waterSplashClip = Pick(splashClips, "SplashType");
}

void SoundSelector::UpdateVolumes() {
    pitchVolume = Fraction("PitchVolume");
    splashVolume = Fraction("SplashVolume");
    perfectVolume = Fraction("PerfectVolume");
}
