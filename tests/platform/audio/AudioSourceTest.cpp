/*
 * Checks audio sources and the listener volume through two records: the calls reaching a recording
 * device and the lines written to the engine's trace. The fixture wires both to a fresh engine,
 * and each test then drives the source or listener and compares what was recorded. Call counts are
 * exact in most tests, so the setup must leave the call list empty.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/storage/PrefsStore.h"
#include "support/RecordingAudioDevice.h"
#include "support/TraceRecords.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        engine.trace().SetOutput(&trace);
        engine.audio().SetDevice(std::make_unique<RecordingAudioDevice>(calls));
        // Installing a device already sends it a "master" call with the listener volume; without
        // this clear, calls[0] would not be the test's own first call.
        calls.clear();
    }

    Engine engine{PrefsStore::InMemory()};
    std::ostringstream trace;
    std::vector<RecordingAudioDevice::Call> calls;
    AudioSource& source = engine.scene().CreateObject("Speaker").AddComponent<AudioSource>();
    std::shared_ptr<const AudioClip> clip = AudioClip::Named("ding");
};

TEST_F(AudioSourceTest, OneShotIsTracedAndPlayedAtSourceVolumeTimesScale) {
    source.SetVolume(0.5f);
    source.SetPitch(1.3f);
    source.PlayOneShot(clip, 1.4f);

    auto sounds = TraceRecords(trace.str(), "sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["source"], "Speaker");
    EXPECT_EQ(sounds[0]["clip"], "ding");
    // 0.5 * 1.4 = 0.7, compared as a double: 0.7f widened to double would not match, so the trace
    // has to hold the short decimal.
    EXPECT_EQ(sounds[0]["volume"], 0.7);
    EXPECT_EQ(sounds[0]["pitch"], 1.3);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "oneshot");
    EXPECT_FLOAT_EQ(calls[0].gain, 0.7f);
    EXPECT_FLOAT_EQ(calls[0].pitch, 1.3f);
}

TEST_F(AudioSourceTest, NullClipPlaysNothing) {
    source.PlayOneShot(nullptr, 1.0f);
    // The source's own clip was never set, so this covers Play() without a clip.
    source.Play();
    EXPECT_TRUE(TraceRecords(trace.str(), "sound").empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(AudioSourceTest, VolumeIsClampedToUnitRange) {
    const std::pair<float, float> cases[] = {{-0.5f, 0.0f}, {0.25f, 0.25f}, {3.0f, 1.0f}};
    for (auto [given, kept] : cases) {
        source.SetVolume(given);
        EXPECT_EQ(source.volume(), kept) << given;
    }
}

TEST_F(AudioSourceTest, PlayRestartsTheOwnClipAndStopEndsIt) {
    source.clip = clip;
    source.Play();
    source.Play();
    source.Pause();
    source.Stop();

    // The second Play() stops the first voice before starting another, giving start, stop, start,
    // pause, stop. Only the two starts leave a "sound" record.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].op, "start");
    EXPECT_EQ(calls[1].op, "stop");
    EXPECT_EQ(calls[1].voice, calls[0].voice);
    EXPECT_EQ(calls[2].op, "start");
    EXPECT_EQ(calls[3].op, "pause");
    EXPECT_EQ(calls[4].op, "stop");
    EXPECT_EQ(calls[4].voice, calls[2].voice);
    EXPECT_EQ(TraceRecords(trace.str(), "sound").size(), 2u);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsOwnClip) {
    source.clip = clip;
    source.Play();
    engine.scene().Destroy(source.gameObject());
    // The stop is checked after a full frame, so it may come from Destroy() itself or from this
    // step.
    engine.Step(1.0f / 60);

    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().op, "stop");
}

TEST_F(AudioSourceTest, ListenerVolumeReachesTheDeviceAndTheTrace) {
    AudioListener::SetVolume(1.7f);

    // 1.7 is clamped to 1, and device and trace both get the clamped value.
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "master");
    EXPECT_EQ(calls[0].gain, 1.0f);
    auto volumes = TraceRecords(trace.str(), "volume");
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0]["value"], 1);
}

TEST_F(AudioSourceTest, NewDeviceKeepsTheListenerVolume) {
    AudioListener::SetVolume(0.25f);
    std::vector<RecordingAudioDevice::Call> second;
    engine.audio().SetDevice(std::make_unique<RecordingAudioDevice>(second));

    // SetDevice() alone must pass on the 0.25, as the volume is not set again.
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].op, "master");
    EXPECT_EQ(second[0].gain, 0.25f);
}
} // namespace
