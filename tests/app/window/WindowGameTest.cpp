#include "window/WindowGame.h"

#include "content/ContentError.h"
#include "core/PlayerParent_Handler.h"
#include "e2e/E2eRunner.h"
#include "platform/render/RenderError.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/UIDrawItem.h"
#include "platform/ui/UIDrawList.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "script/Script.h"
#include "services/Custom_AdManager.h"
#include "support/KeyPilot.h"
#include "support/OpenAlTestOutput.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "ui/LevelClearScreen.h"
#include "window/WindowSettings.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace {
WindowGameOptions Options(const fs::path& dataDir) {
    WindowGameOptions options;
    options.assetDir = SKIPSTONE_ASSET_DIR;
    options.soundDir = SKIPSTONE_SOUND_DIR;
    options.dataDir = dataDir;
    options.windowSize = glm::ivec2(270, 480);
    // Whatever this machine's network, the stand-in ads network is within reach.
    options.online = [] { return true; };
    return options;
}

void Push(Uint32 type, SDL_Keycode key = SDLK_UNKNOWN, Uint8 windowEvent = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_KEYDOWN) {
        event.key.keysym.sym = key;
    } else if (type == SDL_WINDOWEVENT) {
        event.window.event = windowEvent;
    }
    SDL_PushEvent(&event);
}

// A key by where it sits on the keyboard, as SDL sends it.
void PushKey(Uint32 type, SDL_Scancode code) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

void PushKeyTap(SDL_Scancode code) {
    PushKey(SDL_KEYDOWN, code);
    PushKey(SDL_KEYUP, code);
}

// The left button at (x, y) in window points, as a mouse sends it.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

void PushTap(int x, int y) {
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
}

void PushFocus(bool gained) {
    Push(SDL_WINDOWEVENT, SDLK_UNKNOWN,
         gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Where two traces first part, as their line number and the two lines; empty when they are the
// same to the byte.
std::string FirstDifference(const std::string& replayed, const std::string& played) {
    if (replayed == played) {
        return "";
    }
    std::size_t at = 0;
    int line = 1;
    while (at < replayed.size() && at < played.size() && replayed[at] == played[at]) {
        line += replayed[at] == '\n' ? 1 : 0;
        ++at;
    }
    const auto lineAround = [at](const std::string& text) {
        const std::size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        return text.substr(from, text.find('\n', from) - from);
    };
    return "line " + std::to_string(line) + ": replayed '" + lineAround(replayed) + "', played '" +
           lineAround(played) + "'";
}

// A window session written down as it went, with the window's own trace, and that recording
// played headless into a fresh data directory.
struct Replayed {
    std::string script;
    std::string windowTrace;
    E2eRun replay;
    std::string replayTrace;
};

// The game on SDL's offscreen driver, as SDL_VIDEODRIVER asks, sound into a file.
class WindowGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenAlTestOutput::Configure();
        try {
            game = std::make_unique<WindowGame>(Options(data.Path()));
        } catch (const RenderError& e) {
            GTEST_SKIP() << "no GL ES 3 context on the offscreen driver: " << e.what();
        }
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(game->Frame());
        }
    }

    void PlayFor(double seconds) {
        double end = game->engine().clock().time() + seconds;
        while (game->engine().clock().time() < end) {
            Frames(1);
        }
    }

    void AwayAndBack() {
        PushFocus(false);
        Frames(1);
        PushFocus(true);
        Frames(1);
    }

    // The text of the topmost thing drawn, or empty when that is no label.
    std::string TopmostText() {
        std::vector<UIDrawItem> items = UIDrawList::Collect(game->engine().scene());
        if (items.empty()) {
            return "";
        }
        const auto* label = dynamic_cast<const UILabel*>(items.back().widget);
        return label != nullptr ? label->text() : "";
    }

    bool Running() {
        return PlayerParent_Handler::instance->thisUpdate == &PlayerParent_Handler::GetInput;
    }

    WindowGameOptions ReplayOptions() {
        WindowGameOptions options = Options(files.Path() / "window-data");
        options.recordFile = files.Path() / "session.script";
        return options;
    }

    // The fixture's own game goes first: one window at a time.
    Replayed RecordAndReplay(const WindowGameOptions& options, const std::function<void()>& play) {
        game.reset();
        const fs::path windowTrace = files.Path() / "window.trace";
        const fs::path replayTrace = files.Path() / "replay.trace";
        {
            std::ofstream trace(windowTrace, std::ios::binary);
            WindowGameOptions traced = options;
            traced.trace = &trace;
            game = std::make_unique<WindowGame>(traced);
            play();
            game.reset();
        }
        Replayed replayed;
        replayed.replay = E2eRunner::Run(
            {"run", "--data-dir", (files.Path() / "replay-data").string(), "--script",
             options.recordFile->string(), "--trace", replayTrace.string()});
        replayed.script = ReadFile(*options.recordFile);
        replayed.windowTrace = ReadFile(windowTrace);
        replayed.replayTrace = ReadFile(replayTrace);
        return replayed;
    }

    TempDir data;
    TempDir files;
    ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
    // A country that asks no consent, so no dialog sits over the game on any machine.
    ScopedEnv locale{"LC_ALL", "en_US.UTF-8"};
    std::unique_ptr<WindowGame> game;
};

TEST_F(WindowGameTest, FramesAdvanceTheGameClockAndDrawTheScene) {
    // Long enough for the level to be laid out.
    while (game->engine().clock().time() < 0.1) {
        Frames(1);
    }
    EXPECT_GT(game->drawCalls(), 0);
    EXPECT_EQ(game->engine().screenWidth(), 270);
    EXPECT_EQ(game->engine().screenHeight(), 480);
}

TEST_F(WindowGameTest, StallNeverMovesTheGameOnByMoreThanAThirdOfASecond) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    Frames(1);
    EXPECT_FLOAT_EQ(game->engine().clock().deltaTime(), WindowGame::kLongestFrame);
}

TEST_F(WindowGameTest, FocusLossPausesTheClockUntilATapAfterFocusComesBack) {
    Frames(2);
    PushFocus(false);
    Frames(1);
    ASSERT_TRUE(game->paused());
    auto frames = game->engine().clock().frameCount();
    Frames(2);
    EXPECT_EQ(game->engine().clock().frameCount(), frames);

    PushFocus(true);
    Frames(2);
    EXPECT_TRUE(game->paused());
    EXPECT_EQ(game->engine().clock().frameCount(), frames);
    EXPECT_EQ(TopmostText(), "tap to continue");

    PushTap(135, 240);
    Frames(1);
    EXPECT_FALSE(game->paused());
    EXPECT_EQ(game->engine().clock().frameCount(), frames + 1);
    EXPECT_NE(TopmostText(), "tap to continue");
    // Going on starts from a fresh frame, not from the time spent away.
    EXPECT_LT(game->engine().clock().deltaTime(), 0.02f);
}

TEST_F(WindowGameTest, OnlyAPressBegunOnTheCardDismissesIt) {
    PlayFor(0.2);
    PushMouse(SDL_MOUSEBUTTONDOWN, 135, 240);
    Frames(1);
    AwayAndBack();
    // The hand that was down when the window went away lets go: not yet a tap.
    PushMouse(SDL_MOUSEBUTTONUP, 135, 240);
    Frames(1);
    EXPECT_TRUE(game->paused());
    // Losing focus again with the card up, and coming back, keeps it up.
    AwayAndBack();
    EXPECT_TRUE(game->paused());
    EXPECT_EQ(TopmostText(), "tap to continue");
    PushTap(135, 240);
    Frames(1);
    EXPECT_FALSE(game->paused());
}

TEST_F(WindowGameTest, TheTapThatContinuesNeitherStartsARunNorSteers) {
    PlayFor(0.2);
    AwayAndBack();
    PushTap(135, 240);
    PlayFor(0.2);
    EXPECT_FALSE(Running()) << "the tap on the card started a run";

    PushTap(135, 240);
    PlayFor(0.2);
    ASSERT_TRUE(Running()) << "a tap after the card does start one";

    AwayAndBack();
    PushMouse(SDL_MOUSEBUTTONDOWN, 135, 240);
    PushMouse(SDL_MOUSEMOTION, 235, 240);
    PushMouse(SDL_MOUSEBUTTONUP, 235, 240);
    Frames(1);
    ASSERT_FALSE(game->paused());
    PlayFor(0.1);
    EXPECT_EQ(PlayerParent_Handler::instance->transform().localPosition().x, 0.0f);
}

// Tab until the control is in focus, as a player watching the screen would, then Enter.

// A game played with the keys alone, through SDL's key events: Space starts it, the arrows
// steer it to the end of the level, Tab and Enter press on to the next; the recording of it
// replays to the window's own trace.
TEST_F(WindowGameTest, AKeyboardOnlyGameClearsALevelAndReplaysToTheWindowsOwnTrace) {
    double now = 0.0;
    WindowGameOptions options = ReplayOptions();
    options.frameClock = [&now] { return now; };
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            now += 1.0 / 60.0;
            Frames(1);
        }
    };
    bool cleared = false;
    const Replayed replayed = RecordAndReplay(options, [&] {
        frames(30);
        PushKeyTap(SDL_SCANCODE_SPACE);
        KeyPilot pilot;
        KeyPilot::Hands held;
        for (int frame = 0; frame < 120 * 60 && !cleared; ++frame) {
            const KeyPilot::Hands wanted = pilot.Decide();
            if (wanted.left != held.left) {
                PushKey(wanted.left ? SDL_KEYDOWN : SDL_KEYUP, SDL_SCANCODE_LEFT);
            }
            if (wanted.right != held.right) {
                PushKey(wanted.right ? SDL_KEYDOWN : SDL_KEYUP, SDL_SCANCODE_D);
            }
            held = wanted;
            frames(1);
            cleared = game->engine().scene().Find("LevelClearScreen") != nullptr;
            ASSERT_EQ(game->engine().scene().Find("LevelFailScreen"), nullptr);
        }
        frames(30);
        for (int tries = 0; tries < 12 && PlayerPrefs::GetInt("CurrentLevelNumber", 1) == 1;
             ++tries) {
            const GameObject* focused = UIRoot::instance->focused();
            PushKeyTap(focused != nullptr && focused->name() == "NextLevelBtn" ? SDL_SCANCODE_RETURN
                                                                               : SDL_SCANCODE_TAB);
            frames(3);
        }
    });

    EXPECT_TRUE(cleared);
    EXPECT_EQ(replayed.script.find("finger"), std::string::npos) << "no hand on the screen";
    EXPECT_NE(replayed.windowTrace.find("\"tag\":\"End\""), std::string::npos);
    EXPECT_NE(replayed.windowTrace.find("\"key\":\"CurrentLevelNumber\",\"int\":2}"),
              std::string::npos);
    ASSERT_EQ(replayed.replay.exitCode, 0) << replayed.replay.err;
    EXPECT_EQ(FirstDifference(replayed.replayTrace, replayed.windowTrace), "");
}

// Where the law asks for consent, a player with a keyboard alone can read where the focus is
// and answer: Enter shows the focus on the dialog's first button, Tab moves it, Enter presses.
TEST_F(WindowGameTest, TheConsentDialogIsAnsweredWithTheKeysAlone) {
    game.reset();
    const ScopedEnv german("LC_ALL", "de_DE.UTF-8");
    game = std::make_unique<WindowGame>(Options(files.Path() / "unanswered"));
    // Past the dialog's entrance, once its buttons take presses.
    PlayFor(1.0);
    ASSERT_NE(game->engine().scene().Find("GDPR"), nullptr);
    const auto focused = [] {
        const GameObject* control = UIRoot::instance->focused();
        return control != nullptr ? control->name() : "none";
    };
    const auto marked = [this] {
        const std::vector<UIDrawItem> items = UIDrawList::Collect(game->engine().scene());
        return std::count_if(items.begin(), items.end(),
                             [](const UIDrawItem& item) { return item.widget == nullptr; });
    };
    EXPECT_EQ(marked(), 0);

    PushKeyTap(SDL_SCANCODE_RETURN);
    Frames(1);
    const std::string first = focused();
    EXPECT_EQ(marked(), 1);
    for (int tries = 0; tries < 3 && focused() != "RejectBtn"; ++tries) {
        PushKeyTap(SDL_SCANCODE_TAB);
        Frames(1);
    }
    ASSERT_EQ(focused(), "RejectBtn");
    PushKeyTap(SDL_SCANCODE_KP_ENTER);
    PlayFor(0.3);

    EXPECT_EQ(first, "AcceptBtn");
    EXPECT_EQ(game->engine().scene().Find("GDPR"), nullptr);
    EXPECT_NE(PlayerPrefs::GetInt("GDPR_Consent", 0), 0);
    EXPECT_FALSE(Running());
}

// The settings panel is open while its buttons have grown.
TEST_F(WindowGameTest, EscapeOpensAndClosesTheSettingsBetweenRuns) {
    PlayFor(0.3);
    const auto open = [this] {
        return game->engine().scene().Find("SoundBtn")->transform().localScale().x > 0.0f;
    };
    ASSERT_FALSE(open());
    PushKeyTap(SDL_SCANCODE_ESCAPE);
    PlayFor(0.5);
    EXPECT_TRUE(open());
    PushKeyTap(SDL_SCANCODE_ESCAPE);
    PlayFor(0.3);
    EXPECT_FALSE(open());
    EXPECT_FALSE(Running());
}

// The "tap to continue" card takes Space as a tap, and only as that: it neither starts a run nor
// reaches the game.
TEST_F(WindowGameTest, SpaceContinuesAfterComingBackAndDoesNothingElse) {
    PlayFor(0.2);
    AwayAndBack();
    ASSERT_TRUE(game->paused());
    PushKeyTap(SDL_SCANCODE_SPACE);
    Frames(1);
    EXPECT_FALSE(game->paused());
    PlayFor(0.2);
    EXPECT_FALSE(Running());

    PushKeyTap(SDL_SCANCODE_SPACE);
    PlayFor(0.2);
    EXPECT_TRUE(Running()) << "Space taps the play control";
}

// Held keys are let go when the window goes away, so the ball does not drift on after it.
TEST_F(WindowGameTest, GoingAwayLetsGoOfTheKeys) {
    PlayFor(0.2);
    PushKeyTap(SDL_SCANCODE_SPACE);
    PlayFor(0.2);
    ASSERT_TRUE(Running());
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
    PlayFor(0.05);
    AwayAndBack();
    PushKeyTap(SDL_SCANCODE_SPACE);
    Frames(1);
    const float x = PlayerParent_Handler::instance->transform().localPosition().x;
    PlayFor(0.1);

    EXPECT_GT(x, 0.0f);
    EXPECT_EQ(PlayerParent_Handler::instance->transform().localPosition().x, x);
}

TEST_F(WindowGameTest, F11FillsTheScreenAndGoesBack) {
    Frames(1);
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    Push(SDL_KEYDOWN, SDLK_F11);
    Frames(2);
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    Push(SDL_KEYDOWN, SDLK_F11);
    Frames(2);

    EXPECT_TRUE(full);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
}

TEST_F(WindowGameTest, KeyMSwitchesSoundOffAndOn) {
    Frames(1);
    Push(SDL_KEYDOWN, SDLK_m);
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", 1), 0);
    Push(SDL_KEYDOWN, SDLK_m);
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", 1), 1);
}

TEST_F(WindowGameTest, F12SavesNumberedScreenshotsIntoTheDataDirectory) {
    Push(SDL_KEYDOWN, SDLK_F12);
    Frames(1);
    Push(SDL_KEYDOWN, SDLK_F12);
    Frames(1);
    EXPECT_TRUE(fs::exists(data.Path() / "screenshot-1.png"));
    EXPECT_TRUE(fs::exists(data.Path() / "screenshot-2.png"));
}

TEST_F(WindowGameTest, TheClearScreensShareSavesTheScreenAsDrawnAndPutsTheMessageOnTheClipboard) {
    // No browser comes up: there is no opener on this PATH.
    ScopedEnv noOpener("PATH", data.Path().c_str());
    Frames(3);
    LevelClearScreen::instance->EnableScreen(true);
    Frames(1);
    ASSERT_TRUE(UIRoot::instance->Tap(*game->engine().scene().Find("ShareBtn")));
    PlayFor(0.3);

    std::ifstream in(data.Path() / "screenshot.png", std::ios::binary);
    const std::string png(std::istreambuf_iterator<char>(in), {});
    ASSERT_GT(png.size(), 24u);
    // The header's width and height, big-endian: the window's pixels.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\1\x0e\0\0\1\xe0", 8));
    char* copied = SDL_GetClipboardText();
    const std::string text = copied != nullptr ? copied : "";
    SDL_free(copied);
    EXPECT_EQ(text.rfind("Awesome Puzzle game. Try it! https://", 0), 0u) << text;
}

TEST_F(WindowGameTest, ClosingEndsTheLoopAndRemembersTheWindow) {
    Frames(1);
    Push(SDL_QUIT);
    EXPECT_FALSE(game->Frame());
    game.reset();
    auto placement = WindowSettings::Load(data.Path(), [](const std::string&) {});
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->size, glm::ivec2(270, 480));
}

void Click(int x, int y, Uint32 type) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// Once consent is given (asked or not, as the machine's locale has it) a video can be
// loaded and played on its card, and a click on Skip ends it and gives the game back.
TEST_F(WindowGameTest, AVideoPlaysOnItsCardAndAClickOnSkipGivesTheGameBack) {
    Frames(2);
    Scene& scene = game->engine().scene();
    if (GameObject* accept = scene.Find("AcceptBtn")) {
        ASSERT_TRUE(UIRoot::instance->Tap(*accept));
    }
    Custom_AdManager& ads = *Custom_AdManager::instance();
    ads.RequestRewardedAd();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!ads.isRewardedVideoAvailable() && std::chrono::steady_clock::now() < deadline) {
        Frames(1);
    }
    ASSERT_TRUE(ads.isRewardedVideoAvailable());

    ads.ShowRewardedVideoAd();
    Frames(2);
    ASSERT_TRUE(game->engine().suspended());
    ASSERT_NE(scene.Find("VideoCard"), nullptr);
    // Skip sits 220 canvas units below the centre of the 270-pixel-wide window's 720 units.
    const int x = 135;
    const int y = 240 + static_cast<int>(220.0f * 270.0f / 720.0f);
    Click(x, y, SDL_MOUSEBUTTONDOWN);
    Frames(1);
    Click(x, y, SDL_MOUSEBUTTONUP);
    Frames(2);

    EXPECT_FALSE(game->engine().suspended());
    EXPECT_EQ(scene.Find("VideoCard"), nullptr);
    EXPECT_FALSE(ads.isRewardEarned);
}

// The hook that times the start from outside: the run ends at that presented frame.
TEST(WindowGameStartTest, QuitAfterFramesEndsTheRunAtThatFrameAndSaysWhen) {
    OpenAlTestOutput::Configure();
    TempDir data;
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    WindowGameOptions options = Options(data.Path());
    options.quitAfterFrames = 3;
    std::unique_ptr<WindowGame> game;
    try {
        game = std::make_unique<WindowGame>(options);
    } catch (const RenderError& e) {
        GTEST_SKIP() << "no GL ES 3 context on the offscreen driver: " << e.what();
    }
    ::testing::internal::CaptureStderr();
    game->Run();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(game->engine().clock().frameCount(), 3u);
    EXPECT_NE(said.find("skipstone: frame 3 presented at "), std::string::npos) << said;
}

// A session played through SDL's events and written down as it went replays headless to the
// window's own trace, byte for byte: taps, a drag with two moves in one frame, a press cut
// short by going away, the card's tap, the M key and real, uneven frame lengths.
TEST_F(WindowGameTest, RecordedSessionReplaysToTheWindowsOwnTraceByteForByte) {
    // A player some way into the game: the replay starts where the window did.
    PrefsStore::Open(files.Path() / "window-data", [](const std::string&) {
    })->SetInt("CurrentLevelNumber", 3);
    const Replayed replayed = RecordAndReplay(ReplayOptions(), [this] {
        PlayFor(0.2);
        PushTap(135, 240);
        PlayFor(0.3);
        PushMouse(SDL_MOUSEBUTTONDOWN, 135, 300);
        Frames(1);
        PushMouse(SDL_MOUSEMOTION, 150, 300);
        PushMouse(SDL_MOUSEMOTION, 171, 302);
        PlayFor(0.4);
        AwayAndBack();
        PushTap(135, 240);
        PlayFor(0.3);
        Push(SDL_KEYDOWN, SDLK_m);
        PlayFor(0.3);
    });

    ASSERT_EQ(replayed.replay.exitCode, 0) << replayed.replay.err;
    const std::string& script = replayed.script;
    // The press cut short by going away ends before the game hears of the pause.
    EXPECT_NE(script.find("finger 1 cancel\npause on\n"), std::string::npos) << script;
    EXPECT_NE(script.find("pause off\n"), std::string::npos);
    EXPECT_NE(script.find("key M\n"), std::string::npos);
    EXPECT_NE(script.find("saved {\"key\":\"CurrentLevelNumber\",\"int\":3}\n"), std::string::npos);
    EXPECT_NE(replayed.windowTrace.find("\"ev\":\"landing\""), std::string::npos);
    EXPECT_EQ(FirstDifference(replayed.replayTrace, replayed.windowTrace), "");
}

// A machine may measure a frame as no time at all or as a few microseconds: the window plays
// it at the shortest frame a script can run, and writes down the length it played.
TEST_F(WindowGameTest, FramesOfNoTimeAndUnderATenthOfAMillisecondReplayToTheSameTrace) {
    double now = 0.0;
    WindowGameOptions options = ReplayOptions();
    options.frameClock = [&now] { return now; };
    std::vector<float> played;
    const Replayed replayed = RecordAndReplay(options, [&] {
        Frames(1);
        PushTap(135, 240);
        for (int i = 0; i < 40; ++i) {
            for (double length : {0.0, 50e-6, 1e-4, 1.0 / 60.0}) {
                now += length;
                Frames(1);
                played.push_back(game->engine().clock().deltaTime());
            }
        }
    });

    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_GE(static_cast<double>(played[i]), Script::kMinFrameSeconds) << i;
        EXPECT_LT(static_cast<double>(played[i]), 1.001 * Script::kMinFrameSeconds) << i;
    }
    ASSERT_EQ(replayed.replay.exitCode, 0) << replayed.replay.err << replayed.script;
    EXPECT_NE(replayed.windowTrace.find("\"ev\":\"landing\""), std::string::npos);
    EXPECT_EQ(FirstDifference(replayed.replayTrace, replayed.windowTrace), "");
}

// The local clock is the machine's, not game time: time in the background counts, so a gift
// taken on coming back after midnight is stored under the new day, and the recording's clock
// lines give the replay the same times.
TEST_F(WindowGameTest, AGiftTakenAfterTimeInTheBackgroundIsStoredAtTheWallTimeAndReplays) {
    {
        auto store = PrefsStore::Open(files.Path() / "window-data", [](const std::string&) {});
        store->SetInt("FirstTime", 1);
        store->SetText("LastSavedDateTime", "2026-03-03T10:00:00");
    }
    double seconds = 0.0;
    DateTime wall = *DateTime::ParseWithFraction("2026-03-04T23:59:50.250");
    WindowGameOptions options = ReplayOptions();
    options.frameClock = [&seconds] { return seconds; };
    options.localTime = [&wall] { return wall; };
    // Both clocks run on together, as on a machine; the first frame, and the first after coming
    // back, count a sixtieth of a second.
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            seconds += 1.0 / 60.0;
            wall = wall.AddMilliseconds(17);
            Frames(1);
        }
    };
    std::string stored;
    int diamonds = 0;
    const Replayed replayed = RecordAndReplay(options, [&] {
        frames(72);
        ASSERT_TRUE(game->engine().scene().Find("DailyGift")->activeInHierarchy());
        PushFocus(false);
        Frames(1);
        seconds += 40.0;
        wall = wall.AddMilliseconds(40000);
        PushFocus(true);
        Frames(1);
        PushTap(135, 240);
        // The gift takes taps 0.35 s of play after it came up.
        frames(12);
        // CollectBtn: 175 canvas units below the centre of the 270-pixel-wide window's 720.
        PushTap(135, 240 + static_cast<int>(175.0f * 270.0f / 720.0f));
        frames(3);
        stored = PlayerPrefs::GetString("LastSavedDateTime", "");
        diamonds = PlayerPrefs::GetInt("Diamonds", 0);
    });

    EXPECT_EQ(diamonds, 25);
    EXPECT_EQ(stored, wall.ToString());
    EXPECT_EQ(stored.substr(0, 10), "2026-03-05");
    ASSERT_EQ(replayed.replay.exitCode, 0) << replayed.replay.err;
    EXPECT_NE(replayed.script.find("\nclock 2026-03-05T00:00:"), std::string::npos)
        << replayed.script;
    EXPECT_NE(replayed.windowTrace.find(stored), std::string::npos);
    EXPECT_EQ(FirstDifference(replayed.replayTrace, replayed.windowTrace), "");
}

// The window asks the machine whether it is online, at start and every few seconds: offline, the
// video the game asks for five seconds in is never requested, so none is ever ready; the
// recording says when the network came and went, and replays to the same trace.
TEST_F(WindowGameTest, OfflineNoVideoIsReadyAndTheRecordingSaysWhenTheNetworkCameBack) {
    double seconds = 0.0;
    DateTime wall{2026, 3, 4, 12, 0, 0};
    bool online = false;
    WindowGameOptions options = ReplayOptions();
    options.frameClock = [&seconds] { return seconds; };
    options.localTime = [&wall] { return wall; };
    options.online = [&online] { return online; };
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            seconds += 0.1;
            wall = wall.AddMilliseconds(100);
            Frames(1);
        }
    };
    bool readyOffline = true;
    const int framesOffline = 81;
    const Replayed replayed = RecordAndReplay(options, [&] {
        Frames(1);
        frames(framesOffline - 1);
        readyOffline = Custom_AdManager::instance()->isRewardedVideoAvailable();
        online = true;
        frames(40);
    });
    const std::string& script = replayed.script;
    const std::size_t on = script.find("network on\n");
    int framesBeforeOn = 0;
    for (std::size_t at = script.find("frames 1\n"); at < on;
         at = script.find("frames 1\n", at + 1)) {
        ++framesBeforeOn;
    }

    EXPECT_FALSE(readyOffline);
    EXPECT_EQ(replayed.windowTrace.find("\"op\":\"request\""), std::string::npos);
    ASSERT_EQ(replayed.replay.exitCode, 0) << replayed.replay.err;
    EXPECT_EQ(script.find("network off\n"), script.find("\nnetwork ") + 1) << script;
    ASSERT_NE(on, std::string::npos) << script;
    // Seen at the next check, a few seconds on; not at once.
    EXPECT_GT(framesBeforeOn, framesOffline);
    EXPECT_LE(framesBeforeOn, framesOffline + 30);
    EXPECT_EQ(FirstDifference(replayed.replayTrace, replayed.windowTrace), "");
}

TEST_F(WindowGameTest, OnlineTheVideoTheGameAsksForFiveSecondsInIsReady) {
    double seconds = 0.0;
    WindowGameOptions options = Options(data.Path());
    options.frameClock = [&seconds] { return seconds; };
    game.reset();
    game = std::make_unique<WindowGame>(options);
    Frames(1);
    for (int i = 0; i < 80; ++i) {
        seconds += 0.1;
        Frames(1);
    }

    EXPECT_TRUE(Custom_AdManager::instance()->isRewardedVideoAvailable());
}

TEST(WindowGameStartTest, MissingOrBrokenFontStopsBeforeAnyWindowOpens) {
    TempDir data;
    TempDir assets;
    fs::copy_file(fs::path(SKIPSTONE_ASSET_DIR) / "content.json", assets.Path() / "content.json");
    WindowGameOptions options = Options(data.Path());
    options.assetDir = assets.Path();
    // A driver that cannot exist: reaching the window would be a different error.
    ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    for (const char* fontBytes : {static_cast<const char*>(nullptr), "not a font at all"}) {
        if (fontBytes != nullptr) {
            std::ofstream(assets.Path() / "DejaVuSans.ttf") << fontBytes;
        }
        try {
            WindowGame game(options);
            FAIL() << "no error";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("DejaVuSans.ttf"), std::string::npos) << e.what();
        }
    }
}

TEST(WindowGameStartTest, MissingSoundStopsBeforeAnyWindowOpens) {
    TempDir data;
    TempDir sounds;
    WindowGameOptions options = Options(data.Path());
    options.soundDir = sounds.Path();
    ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    try {
        WindowGame game(options);
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(".wav"), std::string::npos) << e.what();
    }
}

TEST(WindowGameStartTest, NoDisplayNamesTheHeadlessWaysToRun) {
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    ScopedEnv x11("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    try {
        SdlVideo video(SdlVideo::Use::Window);
        GTEST_SKIP() << "this machine opens windows without a display (" << video.driver() << ")";
    } catch (const RenderError& e) {
        EXPECT_NE(std::string(e.what()).find("skipstone run"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("SDL_VIDEODRIVER=offscreen"), std::string::npos);
    }
}
} // namespace
