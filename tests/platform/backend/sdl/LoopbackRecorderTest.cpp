/*
 * Renders an OpenAL loopback device into a WAV file and checks the file's length, its sound and
 * what is left on disk. The fixture opens the device, a test builds a recorder over it, Advance
 * records the time of one frame, and Finish leaves the final file in place of the partial one. A
 * recorder that goes out of scope without Finish leaves neither file.
 */
#include "platform/backend/sdl/LoopbackRecorder.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/backend/sdl/OpenAlAudioDevice.h"
#include "platform/storage/RegularFile.h"
#include "support/OpenAlTestOutput.h"
#include "support/RowName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
class LoopbackRecorderTest : public ::testing::Test {
protected:
    // A skip here keeps the test body from running, so the bodies dereference device without a
    // check of their own.
    void SetUp() override {
        OpenAlTestOutput::Configure();
        device = OpenAlAudioDevice::OpenLoopback(LoopbackRecorder::kSampleRate);
        if (!device) {
            GTEST_SKIP() << "OpenAL Soft has no loopback device here";
        }
    }

    fs::path File() const { return dir.Path() / "run.wav"; }
    fs::path Partial() const { return dir.Path() / "run.wav.partial"; }

    TempDir dir;
    std::unique_ptr<OpenAlAudioDevice> device;
};

// One run: count calls to Advance of frameTime seconds, and the stereo sample frames they must add
// up to.
struct Frames {
    float frameTime;
    int count;
    std::int64_t samples;
};

void PrintTo(const Frames& r, std::ostream* out) {
    *out << RowName(r.count, "frames_of", r.frameTime);
}

class LoopbackRecorderFrames : public LoopbackRecorderTest,
                               public ::testing::WithParamInterface<Frames> {};

// Frames that are no whole number of samples long add up to the run's time all the same.
TEST_P(LoopbackRecorderFrames, SampleCountFollowsTheTotalTime) {
    LoopbackRecorder recorder(*device, File());
    for (int i = 0; i < GetParam().count; ++i) {
        recorder.Advance(GetParam().frameTime);
    }
    recorder.Finish();
    EXPECT_EQ(recorder.frames(), GetParam().samples);
    // A sample frame takes 4 bytes, two channels of 16 bits. 240 frames of 1/60 s last 4 s, so
    // 192000 sample frames and 768000 bytes follow the header.
    EXPECT_EQ(fs::file_size(File()), WavFile::kHeaderSize + GetParam().samples * 4);
}

// At 48000 Hz a frame of 1e-4 s is 4.8 samples: seven come to 33.6, so 34, where rounding frame by
// frame would give 35. A frame of 1e-5 s is 0.48 samples: one writes nothing, three make 1.44, so
// 1.
INSTANTIATE_TEST_SUITE_P(Runs, LoopbackRecorderFrames,
                         ::testing::Values(Frames{1.0f / 60, 240, 192000},
                                           Frames{1.0f / 60, 1, 800}, Frames{0.05f, 3, 7200},
                                           Frames{1e-4f, 7, 34}, Frames{1e-5f, 1, 0},
                                           Frames{1e-5f, 3, 1}, Frames{0.3f, 10, 144000}),
                         ::testing::PrintToStringParamName());

TEST_F(LoopbackRecorderTest, FinishWritesTheMixAsAWaveFileAndNothingBeside) {
    // 4800 mono samples last 0.1 s, less than the 0.25 s recorded, so the file starts with sound
    // and ends in silence.
    const auto tone = std::make_shared<const AudioClip>(
        "tone", std::vector<std::int16_t>(4800, 8000), LoopbackRecorder::kSampleRate, 1);
    device->Load(*tone);
    LoopbackRecorder recorder(*device, File());
    EXPECT_TRUE(fs::exists(Partial()));
    device->PlayOneShot(*tone, 1.0f, 1.0f);
    recorder.Advance(0.25);
    recorder.Finish();

    constexpr std::size_t kLargestRecording = 1024 * 1024;
    const std::string bytes = RegularFile::Read(File(), kLargestRecording).value_or("");
    const auto clip = WavFile::Decode("run", {bytes.begin(), bytes.end()});
    EXPECT_EQ(clip->sampleRate(), LoopbackRecorder::kSampleRate);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples().size(), static_cast<std::size_t>(recorder.frames()) * 2);
    EXPECT_EQ(recorder.frames(), LoopbackRecorder::kSampleRate / 4);
    // The two channels alternate, so index 100 belongs to frame 50, well inside the 4800 frames of
    // the tone.
    EXPECT_NE(clip->samples()[100], 0);
    EXPECT_EQ(clip->samples().back(), 0);
    EXPECT_FALSE(fs::exists(Partial()));
}

TEST_F(LoopbackRecorderTest, UnfinishedRecordingLeavesNoFile) {
    {
        LoopbackRecorder recorder(*device, File());
        recorder.Advance(0.1);
    }
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_FALSE(fs::exists(Partial()));
}

TEST_F(LoopbackRecorderTest, PathThatCannotBeWrittenFailsAtOnceNamingIt) {
    const fs::path missing = dir.Path() / "no-such-folder" / "run.wav";
    // The inner catch checks the message and rethrows, so the outer macro still sees the
    // exception's type.
    EXPECT_THROW(
        {
            try {
                LoopbackRecorder recorder(*device, missing);
            } catch (const RegularFile::Error& e) {
                EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos);
                throw;
            }
        },
        RegularFile::Error);
    EXPECT_THROW(LoopbackRecorder(*device, dir.Path()), RegularFile::Error);
}
} // namespace
