/*
 * Plays a generated tone on a loopback OpenAlAudioDevice and judges the result by the loudness of
 * the rendered mix. Render both advances the device's time and returns the samples of that
 * stretch, so calls whose result is dropped serve to let sound run out. The mix is interleaved
 * stereo, with two values for each sample frame, while the tone is mono. Loudness is a root mean
 * square, compared with a threshold for silence or with another play.
 */
#include "platform/backend/sdl/OpenAlAudioDevice.h"

#include "platform/audio/AudioClip.h"
#include "support/OpenAlTestOutput.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {
constexpr int kRate = 44100;

// A 440 Hz sine whose peak is level times full scale, so level must stay within 1 to fit 16 bits.
// At 0.25 the peak is about 8191.
std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds, float level) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        samples[i] = static_cast<std::int16_t>(level * 32767.0 *
                                               std::sin(2.0 * std::numbers::pi * 440.0 * t));
    }
    return std::make_shared<const AudioClip>(name, std::move(samples), kRate, 1);
}

// The bounds are indexes into the interleaved values, not sample frames. An empty range counts as
// silence, which avoids dividing by zero.
double Rms(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

double Rms(const std::vector<std::int16_t>& samples) {
    return Rms(samples, 0, samples.size());
}

// The loopback mix is not dithered, so anything this quiet is no sound at all.
constexpr double kSilence = 2.0;

// Renders into memory, faster than real time, so every play can be measured exactly.
class OpenAlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenAlTestOutput::Configure();
        device = OpenAlAudioDevice::OpenLoopback(kRate);
        if (!device) {
            GTEST_SKIP() << "OpenAL Soft has no loopback device here";
        }
        // Clips play by what was loaded beforehand; a clip that was not loaded stays silent.
        device->Load(*tone);
    }

    std::unique_ptr<OpenAlAudioDevice> device;
    std::shared_ptr<const AudioClip> tone = Tone("tone", 0.2f, 0.25f);
};

TEST_F(OpenAlAudioDeviceTest, OneShotIsHeardAndAGainAboveOneIsLouder) {
    device->PlayOneShot(*tone, 0.12f, 1.0f);
    double quiet = Rms(device->Render(4410));
    // A full second lets the 0.2 s tone end, so the next measurement holds a single play.
    device->Render(kRate);
    device->PlayOneShot(*tone, 1.4f, 1.0f);
    double loud = Rms(device->Render(4410));

    EXPECT_GT(quiet, 50.0);
    // The ratio of loudness should be that of the gains, about 11.7, give or take a tenth.
    EXPECT_NEAR(loud / quiet, 1.4 / 0.12, 1.4 / 0.12 * 0.1);
}

TEST_F(OpenAlAudioDeviceTest, NothingPlaysForANameNeverLoaded) {
    device->PlayOneShot(*AudioClip::Named("unknown"), 1.0f, 1.0f);
    EXPECT_LT(Rms(device->Render(4410)), kSilence);
}

TEST_F(OpenAlAudioDeviceTest, HigherPitchEndsTheClipSooner) {
    device->PlayOneShot(*tone, 1.0f, 2.0f);
    std::vector<std::int16_t> mix = device->Render(kRate / 4);
    // 0.2 s at double speed lasts 0.1 s: sound in the first 0.08 s, silence after 0.12 s.
    EXPECT_GT(Rms(mix, 0, 2 * 3528), 100.0);
    // Frames are doubled to get indexes: 0.12 s is 5292 frames, so index 10584.
    EXPECT_LT(Rms(mix, 2 * 5292, mix.size()), kSilence);
}

TEST_F(OpenAlAudioDeviceTest, OverlappingOneShotsAllSound) {
    // Takes up every one-shot source at once. Equal tones started together add in phase, so the
    // mix grows with their number; the low gain keeps the sum from clipping.
    for (int i = 0; i < OpenAlAudioDevice::kOneShotSources; ++i) {
        device->PlayOneShot(*tone, 0.05f, 1.0f);
    }
    double many = Rms(device->Render(4410));
    device->Render(kRate);
    device->PlayOneShot(*tone, 0.05f, 1.0f);
    double one = Rms(device->Render(4410));
    EXPECT_GT(many, 10.0 * one);
}

TEST_F(OpenAlAudioDeviceTest, MasterGainZeroSilencesEverything) {
    device->SetMasterGain(0.0f);
    device->PlayOneShot(*tone, 1.0f, 1.0f);
    EXPECT_LT(Rms(device->Render(4410)), kSilence);
}

TEST_F(OpenAlAudioDeviceTest, VoiceLoopsUntilStopped) {
    AudioDevice::Voice voice = device->StartVoice(*tone, 1.0f, 1.0f, true);
    // Half a second is more than twice the tone's length, so a voice still heard after it must
    // have looped.
    device->Render(kRate / 2);
    EXPECT_GT(Rms(device->Render(4410)), 100.0);
    // A pause or stop fades out over the mixer's next update, so listen after that.
    device->PauseVoice(voice);
    device->Render(4410);
    EXPECT_LT(Rms(device->Render(4410)), kSilence);
    device->StopVoice(voice);
    device->Render(4410);
    EXPECT_LT(Rms(device->Render(4410)), kSilence);
}
} // namespace
