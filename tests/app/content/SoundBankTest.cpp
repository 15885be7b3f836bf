/*
 * Covers the sound clips from their files to the speaker. The first tests load a SoundBank and
 * check that clips are loud enough and that a bad file is named in the error. The fixture then
 * plays sounds through a real output whose samples land in a wave file, and decodes that file to
 * measure what was heard.
 */
#include "content/SoundBank.h"

#include "assembly/Assembly.h"
#include "content/ContentError.h"
#include "content/ContentReader.h"
#include "platform/audio/WavFile.h"
#include "platform/engine/Engine.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsStore.h"
#include "support/OpenAlTestOutput.h"
#include "support/TempDir.h"
#include "ui/AudioManager.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>

namespace {
ContentReader RealContent() {
    return ContentReader::Load(std::filesystem::path(SKIPSTONE_ASSET_DIR) / "content.json");
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    // Binary mode and stream-buffer iterators keep every byte, including those that formatted
    // reading would skip as white space.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Peak(const AudioClip& clip) {
    int peak = 0;
    for (std::int16_t s : clip.samples()) {
        // Widened to int before abs, because -32768 has no positive counterpart in 16 bits. The
        // result runs from 0, also for a clip without samples, to 32768.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

TEST(SoundBankTest, EveryClipTheContentNamesIsGeneratedAndAudible) {
    SoundBank bank = SoundBank::Load(RealContent(), SKIPSTONE_SOUND_DIR);
    ASSERT_FALSE(bank.clips().empty());
    for (const auto& clip : bank.clips()) {
        EXPECT_GT(clip->length(), 0.05f) << clip->name();
        EXPECT_GT(Peak(*clip), 10000) << clip->name();
    }
}

TEST(SoundBankTest, MissingOrBrokenSoundFileIsNamed) {
    TempDir dir;
    ContentReader content =
        ContentReader::FromText(R"({"sounds": {"clips": ["ding"]}})", "content.json");
    try {
        SoundBank::Load(content, dir.Path());
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("ding.wav"), std::string::npos) << e.what();
    }
    // The file now exists but holds no wave data, so the second load must fail with a different
    // message.
    std::ofstream(dir.Path() / "ding.wav") << "not a sound";
    try {
        SoundBank::Load(content, dir.Path());
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("ding.wav: not a usable sound"), std::string::npos)
            << e.what();
    }
}

// What the machine's speaker would have played, written in real time by OpenAL Soft's wave
// backend while the output is open.
class SoundOutputTest : public ::testing::Test {
protected:
    // The test output is configured before OpenOutput runs, so that the device opened here is the
    // one that writes the wave file.
    void SetUp() override {
        OpenAlTestOutput::Configure();
        AssembleAudio(engine.scene(), RealContent());
        engine.audio().SetDevice(SoundBank::Load(RealContent(), SKIPSTONE_SOUND_DIR).OpenOutput());
    }

    std::shared_ptr<const AudioClip> Heard(float seconds) {
        // The backend writes in real time, so the test has to wait for as long as it wants to
        // record. Dropping the device ends the recording before the file is read.
        std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
        engine.audio().SetDevice(nullptr);
        return WavFile::Decode("heard", ReadBytes(OpenAlTestOutput::WaveFile()));
    }

    Engine engine{PrefsStore::InMemory()};
};

TEST_F(SoundOutputTest, LandingSoundIsAudible) {
    AudioManager::instance->PlayTouchSpike();
    auto heard = Heard(0.4f);
    EXPECT_GT(heard->length(), 0.2f);
    EXPECT_GT(Peak(*heard), 1000);
}

TEST_F(SoundOutputTest, SoundOffSilencesTheLanding) {
    PlayerPrefs::SetInt("Sound", 0);
    AudioManager::instance->PlayTouchSpike();
    auto heard = Heard(0.4f);
    // Shows that a recording was really made; without this, an empty one would pass as silence.
    EXPECT_GT(heard->length(), 0.2f);
    // Leaves room for a few units of noise, far below the 1000 an audible landing must exceed.
    EXPECT_LT(Peak(*heard), 8);
}
} // namespace
