#pragma once

#include "assembly/GameSession.h"
#include "content/SoundBank.h"
#include "platform/backend/sdl/GlesRenderDevice.h"
#include "platform/backend/sdl/SdlInputMapper.h"
#include "platform/backend/sdl/SdlKeyMapper.h"
#include "platform/backend/sdl/SdlRumble.h"
#include "platform/backend/sdl/SdlVideo.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/RenderFrameBuilder.h"
#include "platform/sdk/XdgOpen.h"
#include "script/SessionRecorder.h"
#include "window/ResumeOverlay.h"

#include <SDL.h>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <ostream>

struct WindowGameOptions {
    std::filesystem::path assetDir;
    std::filesystem::path soundDir;
    std::filesystem::path dataDir;
    // Overrides the size remembered from last time.
    std::optional<glm::ivec2> windowSize;
    bool fullscreen = false;
    // For timing the start: after this many presented frames the window closes and the time
    // of the last swap goes to stderr (0: never).
    int quitAfterFrames = 0;
    // Where the session is written down as a run script as it plays; none for no recording.
    std::optional<std::filesystem::path> recordFile;
    // Where the game's outputs go as a trace, as a run writes them; none for no trace.
    std::ostream* trace = nullptr;
    // Seconds on a clock that only runs forwards, read once a frame for its length; none:
    // SDL's performance counter.
    std::function<double()> frameClock;
    // The local date and time, read each time the game asks; none: the machine's.
    std::function<DateTime()> localTime;
    // Whether the machine reaches a network, asked at start and every few seconds of play;
    // none: its interfaces and routes.
    std::function<bool()> online;
    // Where the window's own lines go (its settings, devices, screenshots and recording), which
    // stay out of the game's trace; none: warnings and errors on stderr.
    Debug::Sink log;
};

// The game in a portrait window: the frame loop that reads SDL's events, steps the engine
// by the time that really passed (never more than a third of a second at once) and draws
// and plays what each frame produced. Losing focus or going to the background pauses the
// game clock and raises the pause notification; coming back shows the "tap to continue"
// card, and the game goes on only after that tap, so the ball never hops on before the
// player's hand is back. The keyboard and a game controller steer and press controls as the
// engine's keys (SdlKeyMapper). F12 saves a screenshot into the data directory (its line goes to
// the window's log, not the game's), F11 fills the screen or goes back to a window, and M
// switches sound as the HUD's sound button does. A
// frame never counts less than the shortest frame a script can run, so a recording replays every
// frame as it was. The local clock is the machine's, which runs on while game time stands still,
// and so is the reachability, asked at start and every few seconds.
class WindowGame {
public:
    static constexpr float kLongestFrame = 1.0f / 3.0f;
    static constexpr double kNetworkCheckSeconds = 3.0;

    // Content, sounds and font are checked before any window opens (ContentError); no
    // display is a RenderError that says what to do instead.
    explicit WindowGame(const WindowGameOptions& options);
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;
    // Remembers the window's size and place and checkpoints the saved state.
    ~WindowGame();

    // Until the window is closed.
    void Run();
    // One pass of the loop; false once the game should end.
    bool Frame();

    Engine& engine() { return session_->engine(); }
    // Away, or back and waiting for the tap that continues.
    bool paused() const { return away_ || overlay_->shown(); }
    int drawCalls() const { return device_->drawCalls(); }

private:
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKey(const SDL_Event& event);
    void HandleInput(const SDL_Event& event);
    WindowGame(const WindowGameOptions& options, const ContentReader& content);
    void GoAway();
    void ComeBack();
    void Resume();
    void Step(float dt);
    void CheckNetwork();
    void Pause(bool on);
    void Resize();
    void Present();
    std::optional<Image> ReadFrame();
    void SaveScreenshot();
    void ToggleSound();
    float TakeFrameTime();
    void WaitForNextFrame() const;

    WindowGameOptions options_;
    Debug::Sink log_;
    std::optional<FontAtlas> font_;
    SoundBank sounds_;
    std::unique_ptr<SdlRumble> rumble_;
    std::unique_ptr<XdgOpen> opener_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<SessionRecorder> recorder_;
    std::unique_ptr<ResumeOverlay> overlay_;
    std::unique_ptr<SdlVideo> video_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlesRenderDevice> device_;
    std::unique_ptr<RenderFrameBuilder> frames_;
    std::unique_ptr<SdlInputMapper> input_;
    std::unique_ptr<SdlKeyMapper> keys_;
    bool quit_ = false;
    bool away_ = false;
    bool screenshotWanted_ = false;
    int presented_ = 0;
    std::function<double()> frameClock_;
    std::function<bool()> online_;
    // When the network is next asked about on the frame clock; none before the first frame.
    std::optional<double> nextNetworkCheck_;
    // Where the frame being played began on the frame clock; none before the first frame and
    // after coming back.
    std::optional<double> frameStart_;
};
