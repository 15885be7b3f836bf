/*
 * Runs the game with its sound written to WAV files and checks these against the trace printed by
 * the same run. Record does one run; ReadBytes and WavFile::Decode turn its file into stereo
 * samples, and Rms measures a stretch of them. One test compares two recordings and their length
 * with game time, the other expects silence before the first sound and a signal from each one.
 */
#include "e2e/E2eRunner.h"
#include "platform/audio/WavFile.h"
#include "support/TempDir.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace fs = std::filesystem;

namespace {
constexpr int kRate = 48000;

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Stereo sample frames [from, to) of the recording, as one level.
double Rms(const std::vector<std::int16_t>& samples, std::int64_t from, std::int64_t to) {
    // Frame n sits at samples 2n and 2n + 1, hence the doubled bounds. The range must lie within
    // the samples and hold at least one frame, as an empty one divides zero by zero.
    double sum = 0.0;
    for (std::int64_t i = from * 2; i < to * 2; ++i) {
        sum += static_cast<double>(samples[static_cast<std::size_t>(i)]) *
               samples[static_cast<std::size_t>(i)];
    }
    return std::sqrt(sum / static_cast<double>((to - from) * 2));
}

// A few seconds of level 1, recorded twice: the ball lands and its sounds are in the file,
// where the trace says they were played.
class AudioOut : public ::testing::Test {
protected:
    E2eRun Record(const fs::path& file) {
        // Named after the recording, such as data-first for first.wav, so two recordings in one
        // test do not share saved state.
        const fs::path data = dir.Path() / ("data-" + file.stem().string());
        return E2eRunner::Run({"run", "--data-dir", data.string(), "--script",
                               E2eRunner::Script("landing-sound.script").string(), "--audio-out",
                               file.string()});
    }

    TempDir dir;
};

TEST_F(AudioOut, RecordingLastsTheRunsGameTimeAndIsTheSameEveryTime) {
    const fs::path first = dir.Path() / "first.wav";
    const fs::path second = dir.Path() / "second.wav";
    const E2eRun run = Record(first);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(Record(second).exitCode, 0);

    const std::vector<std::uint8_t> bytes = ReadBytes(first);
    EXPECT_EQ(bytes, ReadBytes(second));
    const auto clip = WavFile::Decode("run", bytes);
    EXPECT_EQ(clip->sampleRate(), kRate);
    ASSERT_EQ(clip->channels(), 2);
    const double seconds = run.Records("state").back()["t"].get<double>();
    const auto frames = static_cast<std::int64_t>(clip->samples().size() / 2);
    EXPECT_EQ(frames, std::llround(seconds * kRate));
    EXPECT_FALSE(fs::exists(dir.Path() / "first.wav.partial"));
}

TEST_F(AudioOut, SoundsAreHeardFromTheFrameThatPlaysThem) {
    const fs::path file = dir.Path() / "run.wav";
    const E2eRun run = Record(file);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<nlohmann::json> sounds = run.Records("sound");
    ASSERT_GE(sounds.size(), 2u) << run.out;

    const auto clip = WavFile::Decode("run", ReadBytes(file));
    const auto frames = static_cast<std::int64_t>(clip->samples().size() / 2);
    const double frameTime = 1.0 / 60.0;
    // A sound's t is taken as the end of its frame, so one frame time comes off: t = 1.0 gives
    // 48000 - 800 = 47200.
    const auto firstFrame = std::llround((sounds.front()["t"].get<double>() - frameTime) * kRate);
    EXPECT_EQ(Rms(clip->samples(), 0, firstFrame), 0.0);
    for (const nlohmann::json& sound : sounds) {
        const auto start = std::llround((sound["t"].get<double>() - frameTime) * kRate);
        // At most 2400 frames, a twentieth of a second, cut at the end of the recording so that
        // Rms stays inside the samples.
        const std::int64_t end = std::min<std::int64_t>(start + kRate / 20, frames);
        EXPECT_GT(Rms(clip->samples(), start, end), 50.0) << sound.dump();
    }
}
} // namespace
