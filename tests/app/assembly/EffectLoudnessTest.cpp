/*
 * Measures how loud the game's effects come out of the mixer rather than trusting the numbers in
 * their table. The fixture gives a game session a loopback device, plays one effect through the
 * real sound players and turns the rendered samples into a peak and a loudness in decibels. One
 * suite compares each effect with the perfect sound at default volume; the other raises the stored
 * volume to 100 percent and checks the headroom left.
 */
#include "content/ContentReader.h"
#include "content/SoundBank.h"
#include "platform/backend/sdl/OpenAlAudioDevice.h"
#include "platform/storage/PrefsStore.h"
#include "support/OpenAlTestOutput.h"
#include "support/RowName.h"
#include "support/ScreensSession.h"
#include "ui/AudioManager.h"
#include "ui/AudioManager_Pitch.h"
#include "ui/SoundSelector.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {
constexpr int kRate = 44100;

struct Level {
    double peakDb;
    // The loudest 50 ms of the effect, as an RMS level.
    double loudnessDb;
};

// Decibels relative to 16-bit full scale: 32768 gives 0 and 16384 about -6. The floor of 1e-9
// keeps silence finite, since the logarithm of 0 is not.
double Db(double level) {
    return 20.0 * std::log10(std::max(level, 1e-9) / 32768.0);
}

Level Measure(const std::vector<std::int16_t>& stereo) {
    double peak = 0.0;
    for (std::int16_t s : stereo) {
        peak = std::max(peak, std::abs(static_cast<double>(s)));
    }
    // 44100 / 20 = 2205 frames of two samples make a window of 4410. It moves on by 1102 samples,
    // so neighbouring windows overlap by about three quarters and a short burst is not missed by
    // being split. A buffer shorter than one window leaves the loudness at the floor.
    const std::size_t window = kRate / 20 * 2;
    double loudest = 0.0;
    for (std::size_t from = 0; from + window <= stereo.size(); from += window / 4) {
        double sum = 0.0;
        for (std::size_t i = from; i < from + window; ++i) {
            sum += static_cast<double>(stereo[i]) * stereo[i];
        }
        loudest = std::max(loudest, std::sqrt(sum / static_cast<double>(window)));
    }
    return {Db(peak), Db(loudest)};
}

// An empty volumeKey marks an effect without a volume setting of its own.
struct Effect {
    const char* name;
    const char* volumeKey;
    std::function<void()> play;
};

// PrintToStringParamName builds the test's name from what this prints.
void PrintTo(const Effect& e, std::ostream* out) {
    *out << RowName(e.name);
}

const std::vector<Effect>& Effects() {
    // The list outlives a single test, so the lambdas look the instance up when played and reach
    // the session running then. The perfect sound must stay last, because the loudness test takes
    // its reference from back().
    static const std::vector<Effect> effects{
        {"landing", "PitchVolume", [] { AudioManager::instance->PlayTouchSpike(); }},
        {"death", "", [] { AudioManager::instance->PlayDeathSound(); }},
        {"levelClear", "", [] { AudioManager::instance->PlayLevelClearSound(); }},
        {"splash", "SplashVolume", [] { AudioManager::instance->PlayWaterSplashSound(); }},
        {"diamond", "", [] { AudioManager::instance->PlayDiamondCollectSound(); }},
        {"highJump", "", [] { AudioManager::instance->PlayHighJumpSound(); }},
        {"brickBreak", "", [] { AudioManager::instance->PlayBrickBreakSound(); }},
        {"perfect", "PerfectVolume", [] { AudioManager_Pitch::instance->PlayPerfectSound(1); }},
    };
    return effects;
}

// Each effect played by the game at its table scale through OpenAL Soft's loopback mixer,
// the same mix a speaker gets.
class EffectLoudness : public ::testing::TestWithParam<Effect> {
protected:
    void SetUp() override {
        OpenAlTestOutput::Configure();
        auto loopback = OpenAlAudioDevice::OpenLoopback(kRate);
        if (!loopback) {
            GTEST_SKIP() << "OpenAL Soft has no loopback device here";
        }
        const std::filesystem::path assets = SKIPSTONE_ASSET_DIR;
        const SoundBank bank =
            SoundBank::Load(ContentReader::Load(assets / "content.json"), SKIPSTONE_SOUND_DIR);
        for (const auto& clip : bank.clips()) {
            loopback->Load(*clip);
        }
        // Keeps a plain pointer for rendering, as ownership moves to the engine on the next line.
        device = loopback.get();
        game.engine().audio().SetDevice(std::move(loopback));
    }

    Level Heard(const Effect& effect) {
        // The first tenth of a second is rendered and thrown away, so only the 1.5 seconds after
        // the effect starts are measured.
        device->Render(kRate / 10);
        effect.play();
        return Measure(device->Render(kRate * 3 / 2));
    }

    ScreensSession game;
    OpenAlAudioDevice* device = nullptr;
};

// The perfect sound is the reference: the landing played at 0.12 once peaked 16 dB below
// it and was barely heard.
TEST_P(EffectLoudness, CarriesAtItsTableScaleAboutAsLoudAsThePerfectSound) {
    const Level perfect = Heard(Effects().back());
    const Level level = Heard(GetParam());
    RecordProperty("peak_dBFS", std::to_string(level.peakDb));
    RecordProperty("loudness_dBFS", std::to_string(level.loudnessDb));

    // The floor catches a table that is too quiet as a whole, which the comparison with the
    // perfect sound would let through.
    EXPECT_GT(level.loudnessDb, -26.0);
    EXPECT_NEAR(level.loudnessDb, perfect.loudnessDb, 8.0);
}

INSTANTIATE_TEST_SUITE_P(Table, EffectLoudness, ::testing::ValuesIn(Effects()),
                         ::testing::PrintToStringParamName());

std::vector<Effect> Selectable() {
    std::vector<Effect> selectable;
    std::copy_if(Effects().begin(), Effects().end(), std::back_inserter(selectable),
                 [](const Effect& e) { return *e.volumeKey != '\0'; });
    return selectable;
}

class SelectableLoudness : public EffectLoudness {};

TEST_P(SelectableLoudness, StaysBelowFullScaleAtTheLoudestStoredVolume) {
    const Effect effect = GetParam();
    // Storing the percent is not enough: the selector plays from its cached fields until
    // UpdateVolumes reads the store again.
    game.engine().prefs().SetInt(effect.volumeKey, 100);
    SoundSelector::instance->UpdateVolumes();

    EXPECT_LT(Heard(effect).peakDb, -1.0);
}

INSTANTIATE_TEST_SUITE_P(Selectable, SelectableLoudness, ::testing::ValuesIn(Selectable()),
                         ::testing::PrintToStringParamName());
} // namespace
