#pragma once

#include "assembly/GameSession.h"
#include "content/SoundBank.h"
#include "platform/backend/sdl/GlesRenderDevice.h"
#include "platform/backend/web/IdbfsSync.h"
#include "platform/backend/web/WebCanvas.h"
#include "platform/backend/web/WebInputMapper.h"
#include "platform/backend/web/WebKeyMapper.h"
#include "platform/backend/web/WebKeyboard.h"
#include "platform/backend/web/WebVisibility.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/RenderFrameBuilder.h"
#include "window/ResumeOverlay.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

struct WebGameOptions {
    std::filesystem::path assetDir;
    std::filesystem::path soundDir;
    // A folder the page keeps in the browser's storage, loaded before the game starts.
    std::filesystem::path dataDir;
    std::string canvas = "#canvas";
    // Where the game's outputs go as a trace, as a run writes them; none for no trace.
    std::ostream* trace = nullptr;
};

// The game on a web page, the window's twin: each pass of the page's frame loop steps the
// engine by the time that really passed (never more than a third of a second at once, never
// less than a script's shortest frame) and draws the frame on the canvas; nothing in a pass
// waits. Hiding the page pauses the game clock, raises the pause notification and stores the
// saved game; showing it again brings up the "tap to continue" card, and the game goes on only
// after that tap. The keyboard and a gamepad steer and press controls as the engine's keys, as
// in the window; M switches sound as the HUD's sound button does. The local clock, the
// locale's country and the reachability are the browser's; web addresses open in a new tab;
// a share puts its text on the clipboard and offers the picture as a download.
class WebGame {
public:
    static constexpr float kLongestFrame = 1.0f / 3.0f;
    static constexpr double kNetworkCheckSeconds = 3.0;

    // Content, sounds and font are checked before anything is drawn (ContentError); a
    // browser without WebGL 2 is a RenderError.
    explicit WebGame(const WebGameOptions& options);
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;
    ~WebGame();

    // One pass of the page's frame loop.
    void Frame();

private:
    WebGame(const WebGameOptions& options, const ContentReader& content);
    Engine& engine() { return session_->engine(); }
    bool TakeContact(WebContact contact);
    bool TakeKey(const WebKeyboard::Event& key);
    void Hidden(bool hidden);
    void CheckNetwork(double now);
    void Present();
    std::optional<Image> ReadFrame();
    float TakeFrameTime(double now);

    WebGameOptions options_;
    SoundBank sounds_;
    std::optional<FontAtlas> font_;
    std::unique_ptr<WebCanvas> canvas_;
    std::unique_ptr<GlesRenderDevice> device_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<ResumeOverlay> overlay_;
    std::unique_ptr<RenderFrameBuilder> frames_;
    std::unique_ptr<WebInputMapper> input_;
    std::unique_ptr<WebKeyMapper> keys_;
    std::unique_ptr<WebKeyboard> keyboard_;
    std::unique_ptr<WebVisibility> visibility_;
    std::unique_ptr<IdbfsSync> storage_;
    bool away_ = false;
    // When the network is next asked about on the page's clock.
    double nextNetworkCheck_ = 0.0;
    // Where the frame being played began on the page's clock; none before the first frame
    // and after coming back.
    std::optional<double> frameStart_;
};
