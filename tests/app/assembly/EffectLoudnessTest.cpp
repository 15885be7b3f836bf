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
#include <complex>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <numbers>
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

using Samples = std::vector<std::int16_t>;

Level Measure(const Samples& stereo) {
    double peak = 0.0;
    for (std::int16_t s : stereo) {
        peak = std::max(peak, std::abs(static_cast<double>(s)));
    }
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
    static const std::vector<Effect> effects{
        {"landing", "PitchVolume", [] { AudioManager::instance->PlayTouchSpike(); }},
        {"death", "", [] { AudioManager::instance->PlayDeathSound(); }},
        {"levelClear", "", [] { AudioManager::instance->PlayLevelClearSound(); }},
        {"splash", "SplashVolume", [] { AudioManager::instance->PlayWaterSplashSound(); }},
        {"diamond", "", [] { AudioManager::instance->PlayDiamondCollectSound(); }},
        {"highJump", "", [] { AudioManager::instance->PlayHighJumpSound(); }},
        {"brickBreak", "", [] { AudioManager::instance->PlayBrickBreakSound(); }},
        {"click", "", [] { AudioManager::instance->PlayButtonClick(); }},
        {"perfect", "PerfectVolume", [] { AudioManager_Pitch::instance->PlayPerfectSound(1); }},
    };
    return effects;
}

const Effect& Named(std::string_view name) {
    return *std::find_if(Effects().begin(), Effects().end(),
                         [name](const Effect& e) { return e.name == name; });
}

// Each effect played by the game at its table scale through OpenAL Soft's loopback mixer,
// the same mix a speaker gets.
class Loopback : public ::testing::Test {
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

    Samples Render(const Effect& effect) {
        device->Render(kRate / 10);
        effect.play();
        return device->Render(kRate * 3 / 2);
    }

    Level Heard(const Effect& effect) { return Measure(Render(effect)); }

    ScreensSession game;
    OpenAlAudioDevice* device = nullptr;
};

class EffectLoudness : public Loopback, public ::testing::WithParamInterface<Effect> {};

// The perfect sound is the reference: the landing played at 0.12 once peaked 16 dB below
// it and was barely heard.
TEST_P(EffectLoudness, CarriesAtItsTableScaleAboutAsLoudAsThePerfectSound) {
    const Level perfect = Heard(Named("perfect"));
    const Level level = Heard(GetParam());
    RecordProperty("peak_dBFS", std::to_string(level.peakDb));
    RecordProperty("loudness_dBFS", std::to_string(level.loudnessDb));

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

// One effect, with the clip chosen for it where the player chooses, against every clip the
// player may choose for the landing: its loudness minus the landing's lies within the bounds.
struct Balance {
    const char* scenario;
    const char* effect;
    // The stored choice of its clip, or none for an effect the player does not choose.
    const char* typeKey;
    int clip;
    double atLeastDb;
    double atMostDb;
};

void PrintTo(const Balance& b, std::ostream* out) {
    *out << RowName(b.scenario);
}

constexpr double kAny = std::numeric_limits<double>::infinity();

class EffectBalance : public Loopback, public ::testing::WithParamInterface<Balance> {
protected:
    void Choose(const char* typeKey, int clip) {
        game.engine().prefs().SetInt(typeKey, clip);
        SoundSelector::instance->SetPitchClip();
        SoundSelector::instance->SetSplashClip();
        SoundSelector::instance->SetPerfectClip();
    }
};

// The tank's paint splash is the biggest moment and must sound like it; the diamond and a
// button's click must not stand out above an ordinary landing.
TEST_P(EffectBalance, StandsToEveryLandingClipAsTheMomentDeserves) {
    const Balance row = GetParam();
    if (*row.typeKey != '\0') {
        Choose(row.typeKey, row.clip);
    }
    const Level level = Heard(Named(row.effect));
    RecordProperty("loudness_dBFS", std::to_string(level.loudnessDb));
    for (std::size_t landing = 0; landing < SoundSelector::instance->pitchClips.size(); ++landing) {
        Choose("PitchType", static_cast<int>(landing));
        const double above = level.loudnessDb - Heard(Named("landing")).loudnessDb;
        EXPECT_GE(above, row.atLeastDb) << "against landing clip " << landing + 1;
        EXPECT_LE(above, row.atMostDb) << "against landing clip " << landing + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EffectBalance,
    ::testing::Values(Balance{"splash clip 1", "splash", "SplashType", 0, 3.0, kAny},
                      Balance{"splash clip 2", "splash", "SplashType", 1, 3.0, kAny},
                      Balance{"splash clip 3", "splash", "SplashType", 2, 3.0, kAny},
                      Balance{"diamond", "diamond", "", 0, -kAny, 1.0},
                      Balance{"click", "click", "", 0, -kAny, 0.0}),
    ::testing::PrintToStringParamName());

// The power spectrum of the mono mix, from a radix-2 transform of its first 2^16 frames.
std::vector<double> PowerSpectrum(const Samples& stereo) {
    constexpr std::size_t n = 1 << 16;
    std::vector<std::complex<double>> x(n);
    for (std::size_t i = 0; i < n && 2 * i + 1 < stereo.size(); ++i) {
        x[i] = (static_cast<double>(stereo[2 * i]) + stereo[2 * i + 1]) / 2.0;
    }
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(x[i], x[j]);
        }
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step =
            std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> even = x[i + k];
                const std::complex<double> odd = x[i + k + len / 2] * w;
                x[i + k] = even + odd;
                x[i + k + len / 2] = even - odd;
            }
        }
    }
    std::vector<double> power(n / 2);
    for (std::size_t i = 0; i < power.size(); ++i) {
        power[i] = std::norm(x[i]);
    }
    return power;
}

double Hz(std::size_t bin) {
    return static_cast<double>(bin) * kRate / static_cast<double>(1 << 16);
}

// The share of the power within 20 Hz of the strongest lines, taken in turn.
double ShareInLines(std::vector<double> power, int lines) {
    double total = 0.0;
    for (double p : power) {
        total += p;
    }
    double inLines = 0.0;
    for (int line = 0; line < lines; ++line) {
        const auto top = std::max_element(power.begin(), power.end()) - power.begin();
        for (std::size_t i = 0; i < power.size(); ++i) {
            if (std::abs(Hz(i) - Hz(static_cast<std::size_t>(top))) <= 20.0) {
                inLines += std::exchange(power[i], 0.0);
            }
        }
    }
    return inLines / total;
}

double ShareAbove(const std::vector<double>& power, double hz) {
    double total = 0.0;
    double above = 0.0;
    for (std::size_t i = 0; i < power.size(); ++i) {
        total += power[i];
        above += Hz(i) > hz ? power[i] : 0.0;
    }
    return above / total;
}

using DiamondChime = Loopback;

// A chime is a few pure tones: the old pickup, two notes through a soft clip, spread a
// tenth of its power over intermodulation products and a buzz up to the top of the range.
TEST_F(DiamondChime, IsAFewPureTonesWithNothingAboveFiveKilohertz) {
    const std::vector<double> power = PowerSpectrum(Render(Named("diamond")));

    EXPECT_GT(ShareInLines(power, 6), 0.97);
    EXPECT_LT(ShareAbove(power, 5000.0), 0.001);
}
} // namespace
