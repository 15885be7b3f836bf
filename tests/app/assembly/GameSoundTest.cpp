#include "assembly/GameSession.h"
#include "content/ContentReader.h"
#include "content/SoundBank.h"
#include "core/Player_Handler.h"
#include "platform/audio/WavFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/OpenAlTestOutput.h"
#include "support/TraceRecords.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <thread>

namespace {
int Peak(const AudioClip& clip) {
    int peak = 0;
    for (std::int16_t s : clip.samples()) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

// The whole game with its real sound output: OpenAL Soft's wave backend writes in real
// time what a speaker would have played, so the frames are paced like a window's.
class GameSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenAlTestOutput::Configure();
        SessionOptions options;
        options.assetDir = SKIPSTONE_ASSET_DIR;
        options.trace = &trace;
        session = std::make_unique<GameSession>(options);
        ContentReader content = ContentReader::Load(options.assetDir / "content.json");
        session->engine().audio().SetDevice(
            SoundBank::Load(content, SKIPSTONE_SOUND_DIR).OpenOutput());
    }

    void Play(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            session->Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
    }

    // Starts the first hop once the level is laid out and plays past the first landing.
    std::shared_ptr<const AudioClip> HeardAroundTheFirstLanding() {
        Play(0.1f);
        Player_Handler::instance->StartMovement();
        Play(0.9f);
        session->engine().audio().SetDevice(nullptr);
        std::ifstream in(OpenAlTestOutput::WaveFile(), std::ios::binary);
        return WavFile::Decode("heard", {std::istreambuf_iterator<char>(in), {}});
    }

    std::ostringstream trace;
    std::unique_ptr<GameSession> session;
};

TEST_F(GameSoundTest, LandingIsAudible) {
    auto heard = HeardAroundTheFirstLanding();
    ASSERT_FALSE(TraceRecords(trace.str(), "landing").empty());
    EXPECT_FALSE(TraceRecords(trace.str(), "sound").empty());
    EXPECT_GT(Peak(*heard), 1000);
}

TEST_F(GameSoundTest, SoundOffSilencesTheLanding) {
    PlayerPrefs::SetInt("Sound", 0);
    auto heard = HeardAroundTheFirstLanding();
    ASSERT_FALSE(TraceRecords(trace.str(), "landing").empty());
    EXPECT_TRUE(TraceRecords(trace.str(), "sound").empty());
    EXPECT_LT(Peak(*heard), 8);
}
} // namespace
