/*
 * Checks which clips the audio manager plays, at what volume, and when it stays silent. One group
 * of tests calls a manager directly on a bare engine with in-memory prefs; the other taps controls
 * in an assembled game to see when the button click sounds. Both judge by the "sound" records in
 * the trace, whose order is the order of playing.
 */
#include "ui/AudioManager.h"

#include "platform/engine/Engine.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsStore.h"
#include "support/ScreensSession.h"
#include "support/TraceRecords.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        // The AudioSource goes on the same object as the manager, which cannot play a clip without
        // one, as the last test shows. The clip names given here are the ones the effect table
        // expects back.
        GameObject& object = engine.scene().CreateObject("AudioManager");
        object.AddComponent<AudioSource>();
        manager = &object.AddComponent<AudioManager>();
        manager->touchSpikeClip = AudioClip::Named("pitch0");
        manager->deathClip = AudioClip::Named("death");
        manager->levelClearClip = AudioClip::Named("levelClear");
        manager->waterSplashClip = AudioClip::Named("splash0");
        manager->diamonCollectClip = AudioClip::Named("diamond");
        manager->highJumpClip = AudioClip::Named("highJump");
        manager->brickBreakClip = AudioClip::Named("brickBreak");
        manager->buttonClickClip = AudioClip::Named("click");
        engine.trace().SetOutput(&trace);
    }

    Engine engine{PrefsStore::InMemory()};
    std::ostringstream trace;
    AudioManager* manager = nullptr;
};

// One row of the effect table. The lambdas capture nothing, so they convert to a plain function
// pointer and take the manager as an argument, which lets one table serve every test's own
// fixture.
struct Effect {
    void (*play)(AudioManager&);
    const char* clip;
    double volume;
};

// Volumes are compared exactly with the traced numbers, so the trace has to hold 0.12 as that
// decimal and not as a float widened to double.
const Effect kEffects[] = {
    {[](AudioManager& m) { m.PlayTouchSpike(); }, "pitch0", 0.12},
    {[](AudioManager& m) { m.PlayDeathSound(); }, "death", 1.0},
    {[](AudioManager& m) { m.PlayLevelClearSound(); }, "levelClear", 1.4},
    {[](AudioManager& m) { m.PlayWaterSplashSound(); }, "splash0", 0.3},
    {[](AudioManager& m) { m.PlayDiamondCollectSound(); }, "diamond", 0.2},
    {[](AudioManager& m) { m.PlayHighJumpSound(); }, "highJump", 1.4},
    {[](AudioManager& m) { m.PlayBrickBreakSound(); }, "brickBreak", 0.25},
    {[](AudioManager& m) { m.PlayButtonClick(); }, "click", 1.0},
};

TEST_F(AudioManagerTest, EachEffectPlaysItsClipAtItsVolumeScale) {
    for (const Effect& effect : kEffects) {
        effect.play(*manager);
    }

    auto sounds = TraceRecords(trace.str(), "sound");
    // This must be an ASSERT: the loop below uses the same index for the records and the table,
    // and a surplus record would read past the table's end.
    ASSERT_EQ(sounds.size(), std::size(kEffects));
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(sounds[i]["source"], "AudioManager");
        EXPECT_EQ(sounds[i]["clip"], kEffects[i].clip);
        EXPECT_EQ(sounds[i]["volume"], kEffects[i].volume) << kEffects[i].clip;
        EXPECT_EQ(sounds[i]["pitch"], 1);
    }
}

TEST_F(AudioManagerTest, SoundOffSilencesEveryEffect) {
    // The manager was built before this write, so the switch has to be read when an effect plays
    // and not kept from the start.
    PlayerPrefs::SetInt("Sound", 0);
    for (const Effect& effect : kEffects) {
        effect.play(*manager);
    }
    EXPECT_TRUE(TraceRecords(trace.str(), "sound").empty());
}

TEST_F(AudioManagerTest, AnyNonZeroSoundValueCountsAsOn) {
    PlayerPrefs::SetInt("Sound", 7);
    manager->PlayDeathSound();
    EXPECT_EQ(TraceRecords(trace.str(), "sound").size(), 1u);
}

TEST_F(AudioManagerTest, ToggleTakesEffectWithTheNextEffect) {
    manager->PlayTouchSpike();
    PlayerPrefs::SetInt("Sound", 0);
    manager->PlayTouchSpike();
    PlayerPrefs::SetInt("Sound", 1);
    manager->PlayTouchSpike();
    // Of the three calls the first and the third sound; the middle one falls while the switch is
    // 0.
    EXPECT_EQ(TraceRecords(trace.str(), "sound").size(), 2u);
}

TEST_F(AudioManagerTest, PlainPlaybackIgnoresSoundSwitch) {
    PlayerPrefs::SetInt("Sound", 0);
    // The source's volume is set to 2, yet the first record below still shows 1: the record
    // carries the scale given to the call, which is 1 when left out and 0.5 in the second.
    manager->SetVolume(2.0f);
    manager->PlaySingleSound(manager->deathClip);
    manager->PlaySingleSound(manager->deathClip, 0.5f);
    manager->SetClip(manager->levelClearClip);
    manager->PlayMusic();

    auto sounds = TraceRecords(trace.str(), "sound");
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0]["volume"], 1);
    EXPECT_EQ(sounds[1]["volume"], 0.5);
    EXPECT_EQ(sounds[2]["clip"], "levelClear");
}

// The clips played since the session's mark, in playing order; a test that wants a fresh list must
// call Mark() first.
std::vector<std::string> Clips(const ScreensSession& game) {
    std::vector<std::string> clips;
    for (const nlohmann::json& sound : game.Since("sound")) {
        clips.push_back(sound["clip"]);
    }
    return clips;
}

using ClipNames = std::vector<std::string>;

TEST(AudioManagerClickTest, EveryTapOnAControlClicksOnceAfterWhatItsHandlerPlays) {
    ScreensSession game;
    game.Mark();
    game.Press("SettingsBtn");
    // The settings panel needs this time for its buttons to grow before one of them is tapped.
    game.Seconds(1.0);
    EXPECT_EQ(Clips(game), ClipNames{"click"});

    game.Mark();
    game.Press("PitchClipBtn");
    // The order matters: the control's own handler plays "pitch1" before the general click is
    // heard.
    EXPECT_EQ(Clips(game), (ClipNames{"pitch1", "click"}));

    game.Mark();
    game.Hold("PitchVolUpBtn", 0.5);
    EXPECT_EQ(Clips(game), (ClipNames{"click", "click"})) << "one for each step of the hold";
}

TEST(AudioManagerClickTest, TheSoundButtonTurnedOffIsSilentAndTurnedOnClicks) {
    ScreensSession game;
    game.OpenSettings();
    game.Mark();
    game.Press("SoundBtn");
    // The handler turns the sound off before the click is due, so this tap is silent. The second
    // tap turns it on first and is heard; the mark is not moved in between, as nothing was
    // recorded.
    EXPECT_EQ(Clips(game), ClipNames{});
    game.Press("SoundBtn");
    EXPECT_EQ(Clips(game), ClipNames{"click"});
}

TEST(AudioManagerClickTest, ATouchThatTapsNothingDoesNotClick) {
    ScreensSession game;
    game.OpenSettings();
    game.Mark();
    const glm::vec2 plus = game.PixelOf("PitchVolUpBtn");
    game.engine().input().Down(0, plus);
    game.Frames(1);
    // The finger goes down on the button, then moves 400 pixels away and lifts with no frame
    // between, so the release lands off the control and is no tap.
    game.engine().input().MoveTo(0, plus + glm::vec2(0.0f, 400.0f));
    game.engine().input().Up(0);
    game.Frames(1);
    EXPECT_EQ(Clips(game), ClipNames{});
}

TEST_F(AudioManagerTest, FirstManagerKeepsTheInstance) {
    GameObject& second = engine.scene().CreateObject("Second");
    second.AddComponent<AudioSource>();
    second.AddComponent<AudioManager>();
    EXPECT_EQ(AudioManager::instance, manager);

    // The second manager is still alive at this point, but the instance becomes null and does not
    // pass to it.
    engine.scene().Destroy(manager->gameObject());
    engine.Step(1.0f / 60);
    EXPECT_EQ(AudioManager::instance, nullptr);
}

TEST_F(AudioManagerTest, MissingAudioSourceEndsOnlyTheCallingHandler) {
    GameObject& bare = engine.scene().CreateObject("Bare");
    AudioManager& lonely = bare.AddComponent<AudioManager>();
    // The clip is borrowed from the fixture's manager, so that the AudioSource is what the call
    // lacks.
    EXPECT_THROW(lonely.PlaySingleSound(manager->deathClip), std::logic_error);
}
} // namespace
