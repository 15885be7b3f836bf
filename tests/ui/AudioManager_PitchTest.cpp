/*
 * Checks the player whose pitch climbs with a counter of perfect landings. The fixture keeps both
 * the audio source and the player, so a test can compare the pitch left on the source with the
 * pitch written in each "sound" record. The "Sound" preference is left unset except where a test
 * turns it off.
 */
#include "ui/AudioManager_Pitch.h"

#include "platform/engine/Engine.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsStore.h"
#include "support/TraceRecords.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {
class AudioManager_PitchTest : public ::testing::Test {
protected:
    AudioManager_PitchTest() {
        GameObject& object = engine.scene().CreateObject("AudioManager_Pitch");
        source = &object.AddComponent<AudioSource>();
        player = &object.AddComponent<AudioManager_Pitch>();
        player->perfectClip = AudioClip::Named("perfect0");
        // Attached after the set-up, so the first record belongs to the test.
        engine.trace().SetOutput(&trace);
    }

    Engine engine{PrefsStore::InMemory()};
    std::ostringstream trace;
    AudioSource* source = nullptr;
    AudioManager_Pitch* player = nullptr;
};

TEST_F(AudioManager_PitchTest, PitchRisesByATenthPerPerfectLanding) {
    // The pitch is 1 + 0.1 * (counter - 1): counter 6 gives 1.5 and counter 11 gives 2.0.
    const std::pair<int, double> cases[] = {{1, 1.0}, {2, 1.1}, {6, 1.5}, {11, 2.0}};
    for (auto [counter, pitch] : cases) {
        player->PlayPerfectSound(counter);
    }

    auto sounds = TraceRecords(trace.str(), "sound");
    ASSERT_EQ(sounds.size(), std::size(cases));
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(sounds[i]["clip"], "perfect0");
        EXPECT_EQ(sounds[i]["volume"], 0.8);
        // A tolerance is needed because the pitch is held as a float, and 1.1f is not the double
        // 1.1.
        EXPECT_NEAR(sounds[i]["pitch"].get<double>(), cases[i].second, 1e-6)
            << "counter " << cases[i].first;
    }
}

TEST_F(AudioManager_PitchTest, PitchStaysAtTheLastValue) {
    player->PlayPerfectSound(4);
    EXPECT_FLOAT_EQ(source->pitch(), 1.3f);
    // Plain playback does not reset the pitch, so it repeats the 1.3 that counter 4 left on the
    // source.
    player->PlaySingleSound(player->perfectClip);
    EXPECT_NEAR(TraceRecords(trace.str(), "sound").back()["pitch"].get<double>(), 1.3, 1e-6);
}

TEST_F(AudioManager_PitchTest, SoundOffLeavesPitchAndPlaysNothing) {
    player->PlayPerfectSound(3);
    PlayerPrefs::SetInt("Sound", 0);
    // Counter 9 would give 1.8, but with the sound off the source must keep the 1.2 from counter
    // 3, and the trace its single record.
    player->PlayPerfectSound(9);

    EXPECT_FLOAT_EQ(source->pitch(), 1.2f);
    EXPECT_EQ(TraceRecords(trace.str(), "sound").size(), 1u);
}

TEST_F(AudioManager_PitchTest, InstanceIsSetAtCreationAndClearedOnDestroy) {
    EXPECT_EQ(AudioManager_Pitch::instance, player);
    engine.scene().Destroy(player->gameObject());
    // The instance is checked after a frame has run, not straight after Destroy.
    engine.Step(1.0f / 60);
    EXPECT_EQ(AudioManager_Pitch::instance, nullptr);
}
} // namespace
