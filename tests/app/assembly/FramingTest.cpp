/*
 * Draws the assembled game at several screen sizes and measures, in screen pixels, where its parts
 * land, so that layout clashes show up as overlapping rectangles. World points go through the
 * camera matrices of a freshly built frame, while widgets come from the UI draw list in canvas
 * units; both end up as boxes in one pixel space and can be compared. Two tests hang a callback on
 * the engine and let a bot play a level, summing faults frame by frame and asserting on the totals
 * afterwards. The others step the session for half a second and look once.
 */
#include "assembly/GameSession.h"
#include "bot/Bot.h"
#include "core/Player_Handler.h"
#include "fx/ScoreEffect_Element.h"
#include "fx/ScoreEffect_Handler.h"
#include "level/Platform_Manager.h"
#include "platform/render/RenderFrameBuilder.h"
#include "platform/render/UiQuadBuilder.h"
#include "platform/render/WorldTextLayout.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/Widget.h"
#include "support/GameFontForTests.h"
#include "support/RowName.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {
// A rectangle of the screen in pixels, y up from the bottom.
struct Box {
    // The corners start inside out, so the first Add sets both of them. Until then the box
    // overlaps nothing, yet Inside returns true for it, so a check with Inside means something
    // only after a point has been added.
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};

    void Add(glm::vec2 p) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Strict comparisons: boxes that only share an edge don't overlap. With x ranges 0 to 10 and
    // 10 to 20, the test 10 < 10 fails.
    bool Overlaps(const Box& o) const {
        return low.x < o.high.x && o.low.x < high.x && low.y < o.high.y && o.low.y < high.y;
    }
    // The screen's own edges count as inside, so a box from 0 to exactly the width passes.
    bool Inside(int width, int height) const {
        return low.x >= 0.0f && low.y >= 0.0f && high.x <= static_cast<float>(width) &&
               high.y <= static_cast<float>(height);
    }
};

struct Screen {
    const char* name;
    int width;
    int height;
};

// GoogleTest finds this by argument lookup and uses it both in failure messages and, through
// PrintToStringParamName, as the test's name suffix. The text must therefore differ for each
// screen.
void PrintTo(const Screen& screen, std::ostream* os) {
    *os << RowName(screen.name, screen.width, "x", screen.height);
}

// The whole of level 1 played by the bot, looked at after every frame: where the ball and
// the platform it is heading for are drawn, and where the HUD's widgets are.
class Framing : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        SessionOptions options;
        options.assetDir = SKIPSTONE_ASSET_DIR;
        options.screenWidth = GetParam().width;
        options.screenHeight = GetParam().height;
        // The session takes the screen size from the options, so they are filled in first. Each
        // test gets a session of its own.
        session = std::make_unique<GameSession>(options);
    }

    // Bounds the points' places on screen. The divide by w gives coordinates from -1 to 1 across
    // the view, which are then scaled to pixels: on a screen 540 wide, x = 0 becomes (0 + 1) * 0.5
    // * 540 = 270. The points are expected in front of the camera, where w is positive.
    Box Project(const std::vector<glm::vec3>& points) {
        const RenderFrame& frame =
            builder.Build(session->engine().scene(), session->engine().display(), w(), h());
        Box box;
        for (glm::vec3 p : points) {
            glm::vec4 clip = frame.projection * frame.view * glm::vec4(p, 1.0f);
            glm::vec2 ndc = glm::vec2(clip) / clip.w;
            box.Add((ndc + 1.0f) * 0.5f * glm::vec2(w(), h()));
        }
        return box;
    }

    // The ball's character: a unit of world space round the ball's drawn centre.
    Box BallBox() {
        glm::vec3 centre = Player_Handler::instance->transform().position() + glm::vec3(0, 0.3f, 0);
        std::vector<glm::vec3> corners;
        // All eight corners of a cube 0.8 on a side are projected, since perspective decides which
        // of them are outermost on the screen.
        for (float dx : {-0.4f, 0.4f}) {
            for (float dy : {-0.4f, 0.4f}) {
                for (float dz : {-0.4f, 0.4f}) {
                    corners.push_back(centre + glm::vec3(dx, dy, dz));
                }
            }
        }
        return Project(corners);
    }

    // The top face of the platform the ball lands on next.
    std::optional<Box> NextPlatformBox() {
        const auto& list = Platform_Manager::instance->PlatformList;
        // currentStep serves directly as the index of the platform ahead. Past the last platform
        // there is none, and callers then compare with the ball alone.
        std::size_t next = static_cast<std::size_t>(Player_Handler::instance->currentStep);
        if (next >= list.size()) {
            return std::nullopt;
        }
        glm::vec3 at = list[next]->transform().position();
        return Project({at + glm::vec3(-2.5f, 0.25f, -0.5f), at + glm::vec3(2.5f, 0.25f, -0.5f),
                        at + glm::vec3(-2.5f, 0.25f, 0.5f), at + glm::vec3(2.5f, 0.25f, 0.5f)});
    }

    std::vector<std::pair<std::string, Box>> WidgetBoxes(const std::set<std::string>& names) {
        std::vector<std::pair<std::string, Box>> boxes;
        // Pixels for each canvas unit, taken from the widths and used for both axes. Item
        // rectangles are measured from the middle of the screen, hence the added centre: were the
        // canvas 1080 wide on a 540 screen, x = 100 would land at 270 + 50 = 320.
        float ppu = static_cast<float>(w()) / UICanvas::SizeFor(w(), h()).x;
        glm::vec2 centre(w() * 0.5f, h() * 0.5f);
        for (const UIDrawItem& item : UIDrawList::Collect(session->engine().scene())) {
            const std::string& name = item.widget->gameObject().name();
            // Only widgets in the draw list give a box. A name that isn't drawn is left out
            // without an error, and one drawn twice gives two boxes.
            if (names.count(name) != 0) {
                Box box;
                box.Add(centre + item.rect.min() * ppu);
                box.Add(centre + item.rect.max() * ppu);
                boxes.emplace_back(name, box);
            }
        }
        return boxes;
    }

    int w() const { return GetParam().width; }
    int h() const { return GetParam().height; }

    std::unique_ptr<GameSession> session;
    RenderFrameBuilder builder;
};

const std::set<std::string> kRunHud = {"ScorePill",         "ScoreLabel",     "comboLabel",
                                       "ProgressBG",        "progressionBar", "leftCircleSprite",
                                       "rightCircleSprite", "SteerHintLabel", "SteerHintHandIcon",
                                       "TankHintLabel"};

TEST_P(Framing, HudNeverCoversTheBallOrTheNextPlatformAndTheBallStaysInView) {
    int frames = 0;
    int covered = 0;
    int outOfView = 0;
    std::string first;
    std::string away;
    // The callback holds references to this test's locals, while the session belongs to the
    // fixture and outlives them, so no frame may run after the body returns.
    session->engine().SetPresenter([&] {
        if (Player_Handler::instance == nullptr || Platform_Manager::instance == nullptr ||
            Platform_Manager::instance->PlatformList.empty()) {
            return;
        }
        ++frames;
        Box ball = BallBox();
        // In view: the ball's centre on screen; near the lane's edges its sides may leave it.
        Box centre = Project({Player_Handler::instance->transform().position()});
        if (!centre.Inside(w(), h()) && away.empty()) {
            away = "frame " + std::to_string(frames);
        }
        outOfView += centre.Inside(w(), h()) ? 0 : 1;
        std::optional<Box> next = NextPlatformBox();
        for (const auto& [name, box] : WidgetBoxes(kRunHud)) {
            bool hit = box.Overlaps(ball) || (next && box.Overlaps(*next));
            if (hit && first.empty()) {
                first = name + " at frame " + std::to_string(frames);
            }
            // Counts widgets, not frames: two widgets over the ball in one frame add two.
            covered += hit ? 1 : 0;
        }
    });
    Bot bot(session->engine(), 1.0f / 60.0f);
    BotLevel level = bot.PlayLevel();
    EXPECT_TRUE(level.cleared);
    // Guards the zero counts below, which would also hold if nothing had been looked at. At 60
    // steps a second, 600 frames are ten seconds of play.
    EXPECT_GT(frames, 600);
    EXPECT_EQ(covered, 0) << first;
    EXPECT_EQ(outOfView, 0) << away;
}

TEST_P(Framing, BetweenRunsTheBallIsInViewAndUncovered) {
    for (int i = 0; i < 30; ++i) {
        session->Step(1.0f / 60.0f);
    }
    Box ball = BallBox();
    // Stricter than during a run: here the ball's whole box must be on screen, not just its
    // centre.
    EXPECT_TRUE(ball.Inside(w(), h()));
    const std::set<std::string> menu = {"TitleCard",      "Title",          "Tagline",
                                        "TapToPlayPill",  "TapToPlayLabel", "ScorePill",
                                        "BestScoreLabel", "BestPill",       "CharacterBtn",
                                        "LeaderboardBtn", "SettingsBtn",    "DiamondPill"};
    for (const auto& [name, box] : WidgetBoxes(menu)) {
        EXPECT_FALSE(box.Overlaps(ball)) << name;
    }
}

TEST_P(Framing, TheNextEightPlatformsAreInView) {
    for (int i = 0; i < 30; ++i) {
        session->Step(1.0f / 60.0f);
    }
    const auto& list = Platform_Manager::instance->PlatformList;
    std::size_t step = static_cast<std::size_t>(Player_Handler::instance->currentStep);
    for (std::size_t ahead = 0; ahead < 8; ++ahead) {
        // at() throws if fewer than eight platforms remain from the current step, so a short track
        // fails the test.
        glm::vec3 at = list.at(step + ahead)->transform().position();
        Box top = Project({at + glm::vec3(0.0f, 0.25f, 0.0f)});
        EXPECT_TRUE(top.Inside(w(), h())) << "platform " << step + ahead;
    }
}

// The floating texts as they are drawn: each one's glyphs, in screen pixels.
std::vector<Box> TextBoxes(const RenderFrame& frame, int width, int height, int& retiring) {
    const WorldTextLayout layout(GameFontForTests(), frame.view, frame.projection, 0.3f,
                                 UICanvas::SizeFor(width, height) * 0.5f);
    UiQuadBuilder quads(GameFontForTests());
    std::vector<Box> boxes;
    retiring = 0;
    for (GameObject* text : ScoreEffect_Handler::instance->scoreTextList) {
        const ScoreEffect_Element& element = *text->GetComponent<ScoreEffect_Element>();
        if (element.scoreText == nullptr) {
            continue;
        }
        std::vector<UIDrawItem> items;
        layout.Add(*element.scoreText, items);
        // A text that lays out to nothing is neither boxed nor counted as retiring, which keeps
        // retiring a part of the returned boxes' number.
        if (items.empty()) {
            continue;
        }
        retiring += element.live() ? 0 : 1;
        Box box;
        for (const UiVertex& v : quads.Build(items, width, height)) {
            box.Add(v.position);
        }
        boxes.push_back(box);
    }
    return boxes;
}

// Level 1 played by the bot through its streaks and boosts, every frame's floating texts
// measured: at most two up at once (a third only while the oldest fades out early), all
// inside the screen, none over the ball's character or the combo label.
TEST_P(Framing, FloatingTextsAreAtMostTwoInsideTheScreenAndClearOfTheBallAndTheCombo) {
    int frames = 0;
    int shown = 0;
    int tooMany = 0;
    int longestThree = 0;
    int three = 0;
    int outside = 0;
    int covering = 0;
    std::string first;
    session->engine().SetPresenter([&] {
        if (Player_Handler::instance == nullptr || ScoreEffect_Handler::instance == nullptr) {
            return;
        }
        ++frames;
        const RenderFrame& frame =
            builder.Build(session->engine().scene(), session->engine().display(), w(), h());
        int retiring = 0;
        const std::vector<Box> texts = TextBoxes(frame, w(), h(), retiring);
        shown = std::max(shown, static_cast<int>(texts.size()));
        // Three texts with one retiring pass, as 3 - 1 = 2; three with none retiring, or any two
        // retiring at once, count as too many.
        tooMany += static_cast<int>(texts.size()) - retiring > 2 || retiring > 1 ? 1 : 0;
        // Length of the current unbroken run of frames with three texts; any other number resets
        // it. Four texts can't slip through here, as they always trip the check above.
        three = texts.size() == 3 ? three + 1 : 0;
        longestThree = std::max(longestThree, three);
        const Box ball = BallBox();
        // Empty while the combo label isn't drawn, so the texts are then held against the ball
        // only.
        const std::vector<std::pair<std::string, Box>> combo = WidgetBoxes({"comboLabel"});
        for (const Box& text : texts) {
            outside += text.Inside(w(), h()) ? 0 : 1;
            bool over = text.Overlaps(ball);
            for (const auto& [name, box] : combo) {
                over = over || text.Overlaps(box);
            }
            if (over && first.empty()) {
                first = "frame " + std::to_string(frames);
            }
            covering += over ? 1 : 0;
        }
    });
    Bot bot(session->engine(), 1.0f / 60.0f);
    BotLevel level = bot.PlayLevel();
    ASSERT_GT(level.boosts, 0) << "no boost to pile texts up";
    EXPECT_GE(shown, 2) << "never two texts at once: nothing was limited";
    EXPECT_EQ(tooMany, 0);
    // Six frames at a sixtieth of a second each make the tenth of a second.
    EXPECT_LE(longestThree, 6) << "an early fade lasted past a tenth of a second";
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(covering, 0) << first;
}

INSTANTIATE_TEST_SUITE_P(Screens, Framing,
                         ::testing::Values(Screen{"portrait", 540, 960}, Screen{"tall", 1080, 2340},
                                           Screen{"landscape", 960, 540},
                                           Screen{"square", 800, 800}),
                         ::testing::PrintToStringParamName());
} // namespace
