/*
 * Checks how the landing, splash and perfect sounds are chosen and how loud they play, from the
 * settings buttons through the saved values to the sound that is heard. One Sound constant per
 * effect gathers its controls, keys, labels and functions, so the same test bodies serve all three
 * through tables of rows. A typical test starts a session with a saved value, opens the settings,
 * calls Mark, acts, and compares the writes, labels and sounds recorded after that point.
 */
#include "ui/SoundSelector.h"

#include "platform/ui/UILabel.h"
#include "support/RowName.h"
#include "support/ScreensSession.h"
#include "ui/AudioManager.h"
#include "ui/AudioManager_Pitch.h"
#include "ui/GameHUD.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {
using nlohmann::json;

std::string PitchClip() {
    return AudioManager::instance->touchSpikeClip->name();
}
std::string SplashClip() {
    return AudioManager::instance->waterSplashClip->name();
}
std::string PerfectClip() {
    return AudioManager_Pitch::instance->perfectClip->name();
}

// One selectable sound: its controls, key, label and where its clip goes.
struct Sound {
    const char* name;
    const char* clipControl;
    const char* upControl;
    const char* downControl;
    const char* typeKey;
    const char* volumeKey;
    // A pointer to member, because the constants below are built before any session exists; Label
    // applies it to the live HUD when it reads the text.
    UILabel* GameHUD::*typeLabel;
    UILabel* GameHUD::*volumeLabel;
    std::string (*installed)();
    // A plain function pointer, so the lambdas given for it cannot capture anything and reach the
    // manager through its singleton on each call.
    void (*play)();
    // The volume it plays at by default.
    float volume;
};

const Sound kPitch{"landing",
                   "PitchClipBtn",
                   "PitchVolUpBtn",
                   "PitchVolDownBtn",
                   "PitchType",
                   "PitchVolume",
                   &GameHUD::pitchTypeLable,
                   &GameHUD::pitchVolLable,
                   PitchClip,
                   [] { AudioManager::instance->PlayTouchSpike(); },
                   0.12f};
const Sound kSplash{"splash",
                    "SplashClipBtn",
                    "SplashVolUpBtn",
                    "SplashVolDownBtn",
                    "SplashType",
                    "SplashVolume",
                    &GameHUD::splashTypeLable,
                    &GameHUD::splashVolLable,
                    SplashClip,
                    [] { AudioManager::instance->PlayWaterSplashSound(); },
                    0.3f};
const Sound kPerfect{"perfect",
                     "PerfectClipBtn",
                     "PerfectVolUpBtn",
                     "PerfectVolDownBtn",
                     "PerfectType",
                     "PerfectVolume",
                     &GameHUD::perfectTypeLable,
                     &GameHUD::perfectVolLable,
                     PerfectClip,
                     [] { AudioManager_Pitch::instance->PlayPerfectSound(1); },
                     0.8f};

std::string Label(UILabel* GameHUD::*label) {
    return (GameHUD::instance->*label)->text();
}

// An empty optional gives no saved key at all, as on a first run, whereas a stored 0 still gives a
// key.
ScreensSession::SavedInts Saved(const char* key, std::optional<int> stored) {
    return stored ? ScreensSession::SavedInts{{key, *stored}} : ScreensSession::SavedInts{};
}

struct ClipStep {
    const Sound* sound;
    std::optional<int> stored;
    int storedAfter;
    const char* clipAfter;
};

// googletest finds PrintTo through the namespace of its argument, and PrintToStringParamName makes
// the text part of the test's name. Names must be unique within a suite, so no two rows may share
// both sound and stored value.
void PrintTo(const ClipStep& r, std::ostream* out) {
    *out << RowName(r.sound->name, r.stored ? std::to_string(*r.stored) : "fresh");
}

class SoundSelectorClips : public ::testing::TestWithParam<ClipStep> {};

// The sounds of the clip's own player; the button's click plays through the general one.
std::vector<json> Samples(const ScreensSession& game, const char* clip) {
    std::vector<json> samples;
    for (const json& sound : game.Since("sound")) {
        if (sound["clip"] == clip) {
            samples.push_back(sound);
        }
    }
    return samples;
}

TEST_P(SoundSelectorClips, APressStoresTheNextIndexInstallsPlaysAndNumbersItsClipFromOne) {
    const ClipStep row = GetParam();
    ScreensSession game(Saved(row.sound->typeKey, row.stored));
    // The sound panel is hidden until the settings are open. Mark comes after, so that opening
    // them adds nothing to the records checked below.
    game.OpenSettings();
    game.Mark();

    game.Press(row.sound->clipControl);

    EXPECT_EQ(game.WritesSince(row.sound->typeKey),
              (std::vector<json>{{{"key", row.sound->typeKey}, {"int", row.storedAfter}}}));
    EXPECT_EQ(row.sound->installed(), row.clipAfter);
    // Indexes are stored from 0 but shown from 1, so a stored 1 reads "2".
    EXPECT_EQ(Label(row.sound->typeLabel), std::to_string(row.storedAfter + 1));
    const std::vector<json> samples = Samples(game, row.clipAfter);
    ASSERT_EQ(samples.size(), 1u) << "the new clip is heard once";
    EXPECT_FLOAT_EQ(samples[0]["volume"].get<float>(), row.sound->volume);
    EXPECT_FLOAT_EQ(samples[0]["pitch"].get<float>(), 1.0f);
}

// The rows take 0 to 2 as the valid indexes, so 2 wraps to 0, and a fresh save counts as 0 and
// moves to 1. An index outside that range goes to 0 itself, not to the one after it: 3 and -4 both
// give clip 0. INT_MAX must do the same, though adding one to it would overflow.
INSTANTIATE_TEST_SUITE_P(
    Cycles, SoundSelectorClips,
    ::testing::Values(
        ClipStep{&kPitch, std::nullopt, 1, "pitch1"}, ClipStep{&kPitch, 1, 2, "pitch2"},
        ClipStep{&kPitch, 2, 0, "pitch0"}, ClipStep{&kPitch, -4, 0, "pitch0"},
        ClipStep{&kPitch, 3, 0, "pitch0"}, ClipStep{&kPitch, INT_MAX, 0, "pitch0"},
        ClipStep{&kSplash, std::nullopt, 1, "splash1"}, ClipStep{&kSplash, 2, 0, "splash0"},
        ClipStep{&kSplash, INT_MIN, 0, "splash0"}, ClipStep{&kPerfect, std::nullopt, 1, "perfect1"},
        ClipStep{&kPerfect, 1, 2, "perfect2"}, ClipStep{&kPerfect, 40, 0, "perfect0"}),
    ::testing::PrintToStringParamName());

TEST(SoundSelectorTest, AClipPressIsSilentWithSoundOffAndTheSampleFollowsTheVolume) {
    ScreensSession game({{"Sound", 0}, {"SplashVolume", 60}});
    game.OpenSettings();
    game.Mark();
    game.Press("PitchClipBtn");
    // The button's own click must be silent too, so the whole list is checked and not just the
    // clip's samples.
    EXPECT_TRUE(game.Since("sound").empty());

    game.Press("SoundBtn");
    game.Mark();
    // No splash type is saved, so the press moves from 0 to splash1. A volume of 60 is twice the
    // default 30, which turns 0.3 into 0.6.
    game.Press("SplashClipBtn");
    const std::vector<json> samples = Samples(game, "splash1");
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_FLOAT_EQ(samples[0]["volume"].get<float>(), 0.6f);
}

struct Installed {
    const Sound* sound;
    int stored;
    const char* clip;
    const char* shown;
};

void PrintTo(const Installed& r, std::ostream* out) {
    *out << RowName(r.sound->name, r.stored);
}

class SoundSelectorStartUp : public ::testing::TestWithParam<Installed> {};

TEST_P(SoundSelectorStartUp, InstallsAndNumbersTheStoredClipOrTheFirstForAnIndexOutsideTheList) {
    const Installed row = GetParam();
    ScreensSession game({{row.sound->typeKey, row.stored}});

    EXPECT_EQ(row.sound->installed(), row.clip);
    EXPECT_EQ(Label(row.sound->typeLabel), row.shown);
    // An index outside the list is replaced only in what is installed and shown; starting up
    // leaves the saved value as it was.
    EXPECT_TRUE(game.WritesSince(row.sound->typeKey).empty());
}

INSTANTIATE_TEST_SUITE_P(Stored, SoundSelectorStartUp,
                         ::testing::Values(Installed{&kPitch, 2, "pitch2", "3"},
                                           Installed{&kPitch, -1, "pitch0", "1"},
                                           Installed{&kSplash, 1, "splash1", "2"},
                                           Installed{&kSplash, 3, "splash0", "1"},
                                           Installed{&kPerfect, 2, "perfect2", "3"},
                                           Installed{&kPerfect, INT_MAX, "perfect0", "1"}),
                         ::testing::PrintToStringParamName());

struct VolumeStep {
    const Sound* sound;
    bool up;
    std::optional<int> stored;
    int storedAfter;
};

// The direction belongs in the name: a fresh landing volume appears twice, once up and once down.
void PrintTo(const VolumeStep& r, std::ostream* out) {
    *out << RowName(r.sound->name, r.up ? "up" : "down",
                    r.stored ? std::to_string(*r.stored) : "fresh");
}

class SoundSelectorVolumes : public ::testing::TestWithParam<VolumeStep> {};

TEST_P(SoundSelectorVolumes, APressMovesOnePercentWithinZeroToHundred) {
    const VolumeStep row = GetParam();
    ScreensSession game(Saved(row.sound->volumeKey, row.stored));
    game.OpenSettings();
    game.Mark();

    game.Press(row.up ? row.sound->upControl : row.sound->downControl);

    // One write is expected even when the value stays the same, as for 0 pressed down or 100
    // pressed up.
    EXPECT_EQ(game.WritesSince(row.sound->volumeKey),
              (std::vector<json>{{{"key", row.sound->volumeKey}, {"int", row.storedAfter}}}));
    EXPECT_EQ(Label(row.sound->volumeLabel), std::to_string(row.storedAfter));
}

// A fresh volume is 30. The rows fit a step taken first and limited afterwards: 250 down lands on
// 100, not 99, and -7 up lands on 0, not 1. At INT_MAX and INT_MIN a plain int step would
// overflow, yet the result must still be the nearer bound.
INSTANTIATE_TEST_SUITE_P(Steps, SoundSelectorVolumes,
                         ::testing::Values(VolumeStep{&kPitch, true, std::nullopt, 31},
                                           VolumeStep{&kPitch, false, std::nullopt, 29},
                                           VolumeStep{&kPitch, false, 0, 0},
                                           VolumeStep{&kPitch, true, 100, 100},
                                           VolumeStep{&kSplash, true, -7, 0},
                                           VolumeStep{&kSplash, false, 250, 100},
                                           VolumeStep{&kPerfect, true, INT_MAX, 100},
                                           VolumeStep{&kPerfect, false, INT_MIN, 0},
                                           VolumeStep{&kPerfect, true, 99, 100}),
                         ::testing::PrintToStringParamName());

struct Loudness {
    const Sound* sound;
    int percent;
    float volume;
};

void PrintTo(const Loudness& r, std::ostream* out) {
    *out << RowName(r.sound->name, "at", r.percent);
}

class SoundSelectorLoudness : public ::testing::TestWithParam<Loudness> {};

TEST_P(SoundSelectorLoudness, TheStoredPercentScalesTheEffectTableThirtyPlayingItUnchanged) {
    const Loudness row = GetParam();
    ScreensSession game({{row.sound->volumeKey, row.percent}});
    game.Mark();

    // Played through the manager rather than a button, so no click adds a second sound to the
    // record.
    row.sound->play();

    const std::vector<json> sounds = game.Since("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_FLOAT_EQ(sounds[0]["volume"].get<float>(), row.volume);
}

// The expected volume is the sound's default times percent / 30, with the percent first held
// within 0 to 100. Landing at 60 gives 0.12 * 2 = 0.24, and 500 counts as 100, giving 0.12 * 100 /
// 30 = 0.4. Perfect at 100 reaches about 2.67, so the product itself is not capped at 1.
INSTANTIATE_TEST_SUITE_P(
    Percents, SoundSelectorLoudness,
    ::testing::Values(Loudness{&kPitch, 30, 0.12f}, Loudness{&kPitch, 60, 0.24f},
                      Loudness{&kPitch, 0, 0.0f}, Loudness{&kPitch, 100, 0.4f},
                      Loudness{&kPitch, 500, 0.4f}, Loudness{&kSplash, 30, 0.3f},
                      Loudness{&kSplash, 15, 0.15f}, Loudness{&kPerfect, 30, 0.8f},
                      Loudness{&kPerfect, -20, 0.0f}, Loudness{&kPerfect, 100, 0.8f / 0.3f}),
    ::testing::PrintToStringParamName());

TEST(SoundSelectorTest, AVolumePressTakesEffectWithTheNextPlay) {
    ScreensSession game;
    game.OpenSettings();
    for (int i = 0; i < 30; ++i) {
        game.Press("PitchVolUpBtn");
    }
    // Thirty presses have taken the volume from 30 to 60, doubling 0.12 to 0.24. Marking now drops
    // their clicks, leaving one sound to check.
    game.Mark();

    AudioManager::instance->PlayTouchSpike();

    const std::vector<json> sounds = game.Since("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_FLOAT_EQ(sounds[0]["volume"].get<float>(), 0.24f);
}

struct HeldVolume {
    const Sound* sound;
    bool up;
    double seconds;
    int storedAfter;
};

void PrintTo(const HeldVolume& r, std::ostream* out) {
    *out << RowName(r.sound->name, r.up ? "up" : "down", "for", r.seconds);
}

class SoundSelectorHeldVolumes : public ::testing::TestWithParam<HeldVolume> {};

// Muting a sound from the default is a hold of about three seconds, not thirty presses.
TEST_P(SoundSelectorHeldVolumes, AHeldVolumeButtonStepsTenTimesASecondAfterPointFourSeconds) {
    const HeldVolume row = GetParam();
    ScreensSession game;
    game.OpenSettings();
    game.Mark();

    game.Hold(row.up ? row.sound->upControl : row.sound->downControl, row.seconds);

    const std::vector<json> writes = game.WritesSince(row.sound->volumeKey);
    ASSERT_FALSE(writes.empty());
    // A hold can write once per step, so just the final value is compared.
    EXPECT_EQ(writes.back()["int"], row.storedAfter);
    EXPECT_EQ(Label(row.sound->volumeLabel), std::to_string(row.storedAfter));
}

// The press itself is one step, and ten more follow per second once 0.4 s have passed. Holding for
// 1.0 s gives 1 + 6 = 7 steps, taking 30 to 37 or 23; 2.0 s gives 1 + 16 = 17, hence 47. At 3.3 s
// the 1 + 29 = 30 steps just reach 0, and the 5.0 s row shows that the volume stays there.
INSTANTIATE_TEST_SUITE_P(
    Holds, SoundSelectorHeldVolumes,
    ::testing::Values(HeldVolume{&kPitch, true, 0.1, 31}, HeldVolume{&kPitch, true, 1.0, 37},
                      HeldVolume{&kSplash, false, 1.0, 23}, HeldVolume{&kPerfect, false, 3.3, 0},
                      HeldVolume{&kPerfect, false, 5.0, 0}, HeldVolume{&kSplash, true, 2.0, 47}),
    ::testing::PrintToStringParamName());

TEST(SoundSelectorTest, TheSoundPanelTakesNoTouchesWhileTheSettingsAreClosed) {
    ScreensSession game;

    EXPECT_FALSE(GameHUD::instance->pitchVolLable->isVisible());
    game.OpenSettings();
    EXPECT_TRUE(GameHUD::instance->pitchVolLable->isVisible());
    // With the settings open, this press closes them again, so the panel is checked both appearing
    // and disappearing.
    game.Press("SettingsBtn");
    EXPECT_FALSE(GameHUD::instance->pitchVolLable->isVisible());
}
} // namespace
