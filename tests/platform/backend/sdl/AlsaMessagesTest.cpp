/*
 * Checks that ALSA's error messages go to a given function while an AlsaMessages object lives, and
 * to stderr again once it is destroyed. Both tests provoke an error by opening a device that
 * doesn't exist and capture stderr around it.
 */
#include "platform/backend/sdl/AlsaMessages.h"

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// The error ALSA reports for a device name it has never heard of, on any machine.
void OpenAMissingDevice() {
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "skipstone-no-such-pcm", SND_PCM_STREAM_PLAYBACK, 0) == 0) {
        snd_pcm_close(pcm);
    }
}

TEST(AlsaMessages, GoToTheFunctionInAlsasWordsAndNotToStderrWhileItLives) {
    std::vector<std::string> lines;
    ::testing::internal::CaptureStderr();
    {
        const AlsaMessages messages([&lines](const std::string& line) { lines.push_back(line); });
        OpenAMissingDevice();
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();

    // A fatal check, because back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("ALSA lib ", 0), 0u) << lines.back();
    EXPECT_NE(lines.back().find("Unknown PCM skipstone-no-such-pcm"), std::string::npos)
        << lines.back();
    EXPECT_EQ(printed, "");
}

TEST(AlsaMessages, AfterwardsAlsaPrintsThemAgain) {
    {
        // Built and destroyed within this block, so the capture below starts with the object
        // already gone.
        const AlsaMessages messages([](const std::string&) {});
    }
    ::testing::internal::CaptureStderr();
    OpenAMissingDevice();
    const std::string printed = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(printed.find("Unknown PCM skipstone-no-such-pcm"), std::string::npos) << printed;
}
} // namespace
