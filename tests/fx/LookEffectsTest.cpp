/*
 * Checks the visual feedback for landings: the glow on a streak, the floating score texts and the
 * paint marks on the screen, and the refusal of bad content for them. A traced session runs the
 * game frame by frame, and the tests call the effects through their shared instances, which they
 * use only after a few frames have run. What happened is read from the objects themselves or,
 * where the number of writes matters, from the trace records. The content tests assemble a changed
 * content.json without running a frame.
 */
#include "assembly/Assembly.h"
#include "content/ContentError.h"
#include "content/ContentReader.h"
#include "fx/PerfectEffectHandler.h"
#include "fx/ScoreEffect_Element.h"
#include "fx/ScoreEffect_Handler.h"
#include "fx/SplashOnScreen.h"
#include "platform/render/Material.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/UITexture.h"
#include "support/TracedSession.h"

#include <fstream>
#include <gtest/gtest.h>
#include <limits>

namespace {
TEST(PerfectEffectHandlerTest, TheGlowRisesOnAStreakAndFallsOnAPlainLanding) {
    TracedSession game;
    game.RunFrames(6);
    PerfectEffectHandler& glow = *PerfectEffectHandler::instance;
    // The resting alpha, taken once the game has settled; the glow must come back to exactly this
    // value.
    const float faded = glow.perfectMat->color().a;
    glow.HighlightEffect();
    game.RunFrames(60);
    const float lit = glow.perfectMat->color().a;
    EXPECT_GT(lit, faded);
    glow.NormalEffect();
    game.RunFrames(60);
    EXPECT_EQ(glow.perfectMat->color().a, faded);
    // Only frames in which the fade moved wrote the shared colour.
    std::size_t writes = 0;
    for (const nlohmann::json& r : game.Records("colour")) {
        writes += r["name"] == "perfectMat" ? 1 : 0;
    }
    // 126 frames are run in all. A handler that wrote in every frame would go far past 60, and one
    // that jumped without fading would stay at a few writes.
    EXPECT_GT(writes, 4u);
    EXPECT_LT(writes, 60u);
}

// One landing: the length of the streak, the level, and the text expected for them.
struct Shown {
    const char* name;
    int perfect;
    int level;
    std::string text;
};

class FloatingText : public ::testing::TestWithParam<Shown> {};

TEST_P(FloatingText, ShowsThePointsAndAWordOnAStreak) {
    const std::string text =
        ScoreEffect_Element::Text("Great!", GetParam().perfect, GetParam().level);
    EXPECT_EQ(text, GetParam().text);
}

// The points are the streak times the level: 1 times 3 gives "+3" without a word, 4 times 3 gives
// "+12" under the word. 12 times the largest int is 25769803764, so the product has to be made in
// 64 bits.
INSTANTIATE_TEST_SUITE_P(Cases, FloatingText,
                         ::testing::Values(Shown{"plain", 1, 3, "+3"},
                                           Shown{"streak", 4, 3, "Great!\n+12"},
                                           Shown{"beyondInt", 12, std::numeric_limits<int>::max(),
                                                 "Great!\n+25769803764"}),
                         [](const ::testing::TestParamInfo<Shown>& row) {
                             return std::string(row.param.name);
                         });

TEST(ScoreEffect_HandlerTest, TextsRotateFromEntryOneAndRiseWhereTheyWereShown) {
    TracedSession game;
    game.RunFrames(2);
    ScoreEffect_Handler& texts = *ScoreEffect_Handler::instance;
    ASSERT_EQ(texts.scoreTextList.size(), 5u);
    // Six texts for five entries, so the last one takes up the entry used first.
    for (int i = 0; i < 6; ++i) {
        texts.ShowScore({0, 2, 14}, 1);
    }
    std::vector<std::string> names;
    for (const nlohmann::json& r : game.Records("label")) {
        std::string name = r["name"];
        // Other labels of the game are in the trace too; only those of the score texts are kept.
        if (name.rfind("scoreTextList", 0) == 0) {
            names.push_back(name);
        }
    }
    // The sixth is the first entry again, with the same text: no new label record.
    EXPECT_EQ(names,
              (std::vector<std::string>{"scoreTextList[1]", "scoreTextList[2]", "scoreTextList[3]",
                                        "scoreTextList[4]", "scoreTextList[0]"}));
    game.RunFrames(30);
    // Entry 1 is the first in use, and it was shown again last. It started at height 2 and must
    // have risen without having faded out.
    GameObject& first = *texts.scoreTextList[1];
    EXPECT_GT(first.transform().position().y, 2.0f);
    EXPECT_GT(first.GetComponent<TextMesh>()->alpha, 0.0f);
}

float Alpha(const GameObject& text) {
    return text.GetComponent<TextMesh>()->alpha;
}

TEST(ScoreEffect_HandlerTest, ATextIsSeenWholeFromTheFrameItIsShownThroughItsDelay) {
    TracedSession game;
    game.RunFrames(2);
    ScoreEffect_Handler& texts = *ScoreEffect_Handler::instance;
    texts.ShowScore({0, 2, 14}, 1);
    const GameObject& shown = *texts.scoreTextList[1];
    // Read before any frame has run: the text must be whole at once, not from the next update.
    EXPECT_EQ(Alpha(shown), 1.0f);
    // A third of a second, still within the delay before the fade.
    game.RunFrames(20);
    EXPECT_EQ(Alpha(shown), 1.0f);
}

TEST(ScoreEffect_HandlerTest, AThirdTextRetiresTheOldestWithinATenthOfASecondAndTopsTheStack) {
    TracedSession game;
    game.RunFrames(2);
    ScoreEffect_Handler& texts = *ScoreEffect_Handler::instance;
    texts.ShowScore({0, 2, 14}, 3);
    game.RunFrames(3);
    texts.ShowScore({0, 2, 14}, 4);
    game.RunFrames(3);
    texts.ShowScore({0, 2, 14}, 5);
    // The first text shown is in entry 1, so the three stand in entries 1, 2 and 3 by age.
    const GameObject& oldest = *texts.scoreTextList[1];
    const GameObject& middle = *texts.scoreTextList[2];
    const GameObject& newest = *texts.scoreTextList[3];
    // No frame has passed since the third text, so the oldest must still be visible here; the six
    // frames that follow are the tenth of a second it has to fade.
    EXPECT_GT(Alpha(oldest), 0.0f) << "gone at once rather than faded";
    game.RunFrames(6);

    EXPECT_EQ(Alpha(oldest), 0.0f);
    EXPECT_EQ(Alpha(middle), 1.0f);
    EXPECT_EQ(Alpha(newest), 1.0f);
    // A line is 1.15 times the character size. These texts have two lines, the word and the
    // points, so at a size of 0.5 the gap has to be more than 1.15.
    const float line = 1.15f * newest.GetComponent<TextMesh>()->characterSize;
    EXPECT_GT(middle.transform().position().y - newest.transform().position().y, 2 * line)
        << "the older text was not lifted above the newer one's two lines";
    EXPECT_GT(oldest.transform().position().y, middle.transform().position().y);
}

TEST(SplashOnScreenTest, MarksShowInTheColourWithItsAlphaAndHideASecondLater) {
    TracedSession game;
    game.RunFrames(2);
    SplashOnScreen& splash = *SplashOnScreen::instance;
    const Color paint{0.9f, 0.3f, 0.2f, 1.0f};
    splash.ActivateSplash(paint);
    game.RunFrames(6);
    for (UITexture* mark : splash.splashTexArr) {
        EXPECT_TRUE(mark->gameObject().activeSelf());
        EXPECT_EQ(mark->color(), paint);
        EXPECT_TRUE(mark->isVisible());
    }
    // With the six frames before, this makes 66, or 1.1 seconds, just past the second the marks
    // stay up.
    game.RunFrames(60);
    for (UITexture* mark : splash.splashTexArr) {
        EXPECT_FALSE(mark->gameObject().activeSelf());
    }
    // No hiding may be left waiting, or it would cut the next splash short.
    EXPECT_FALSE(splash.IsInvoking("DisableObjects"));
}

nlohmann::json RealContent() {
    std::ifstream in(std::string(SKIPSTONE_ASSET_DIR) + "/content.json");
    return nlohmann::json::parse(in);
}

// One change to the content: where it is made, the new value, and the path the error must name. A
// null value means that the key is taken out.
struct BadLook {
    const char* name;
    nlohmann::json::json_pointer where;
    nlohmann::json value;
    std::string path;
};

class LookContent : public ::testing::TestWithParam<BadLook> {};

TEST_P(LookContent, IsRefusedNamingThePlace) {
    nlohmann::json content = RealContent();
    if (GetParam().value.is_null()) {
        // Removed through its parent, because writing null would leave the key in place and test
        // something else. The error then names the parent: without "/fx/glow/rgba" it is
        // "/fx/glow".
        content[GetParam().where.parent_pointer()].erase(GetParam().where.back());
    } else {
        content[GetParam().where] = GetParam().value;
    }
    Engine engine(PrefsStore::InMemory());
    const ContentReader reader = ContentReader::FromText(content.dump(), "content.json");
    // Reading the text stays outside the try, so only a refusal by the assembly counts.
    try {
        AssembleLevel(engine.scene(), reader);
        AssembleFx(engine.scene(), reader);
        FAIL() << "accepted " << GetParam().name;
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().path), std::string::npos) << e.what();
    }
}

// The two escaped bytes are one letter outside ASCII in UTF-8, which the words may not contain.
// The life of 2 to 1 has its larger end first.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookContent,
    ::testing::Values(
        BadLook{"glowWithoutTween", "/fx/glow/tweenAlpha"_json_pointer, nullptr, "/fx/glow"},
        BadLook{"glowWithoutColour", "/fx/glow/rgba"_json_pointer, nullptr, "/fx/glow"},
        BadLook{"noWords", "/fx/scoreText/words"_json_pointer, nlohmann::json::array(),
                "/fx/scoreText/words"},
        BadLook{"nonAsciiWord", "/fx/scoreText/words"_json_pointer,
                nlohmann::json::array({"Gro\xc3\x9f"}), "/fx/scoreText/words"},
        BadLook{"unknownShape", "/fx/particles/perfectParticle/shape"_json_pointer, "cube",
                "/fx/particles/perfectParticle/shape"},
        BadLook{"lifeBackwards", "/fx/particles/crackParticle/life"_json_pointer,
                nlohmann::json::array({2, 1}), "/fx/particles/crackParticle/life"}),
    [](const ::testing::TestParamInfo<BadLook>& row) { return std::string(row.param.name); });
} // namespace
