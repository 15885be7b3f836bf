#include "window/WindowGame.h"

#include "content/ContentReader.h"
#include "content/GameFont.h"
#include "content/GameLanguages.h"
#include "platform/engine/Application.h"
#include "platform/log/Debug.h"
#include "platform/render/IconAtlas.h"
#include "platform/render/RenderError.h"
#include "platform/sdk/MachineNetwork.h"
#include "script/Script.h"
#include "script/SoundKey.h"
#include "window/SystemLocalTime.h"
#include "window/SystemLocale.h"
#include "window/WindowSettings.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <string>

namespace {
// One level of the window's log as the line-taking functions of its files and devices want it.
std::function<void(const std::string&)> At(const Debug::Sink& log, Debug::Level level) {
    return [log, level](const std::string& line) { log(level, Debug::Line(line)); };
}

WindowOptions ChooseWindow(const WindowGameOptions& options, const std::string& driver,
                           const Debug::Sink& log) {
    WindowOptions window;
    // Offscreen surfaces have no multisampling; asking first would only cost time.
    if (driver == "offscreen" || !WindowSettings::Multisampling(options.dataDir)) {
        window.samples = 0;
    }
    std::optional<WindowPlacement> last =
        WindowSettings::Load(options.dataDir, At(log, Debug::Level::Info));
    if (last) {
        window.size = last->size;
        window.position = last->position;
    }
    if (options.windowSize) {
        window.size = *options.windowSize;
    }
    window.fullscreen = options.fullscreen;
    return window;
}

SessionOptions SessionFor(const WindowGameOptions& options, const ContentReader& content,
                          bool online, const std::unique_ptr<SdlRumble>& rumble, XdgOpen& opener,
                          const Debug::Sink& log) {
    SessionOptions session;
    session.assetDir = options.assetDir;
    session.dataDir = options.dataDir;
    session.trace = options.trace;
    session.machineClock = options.localTime ? options.localTime : SystemLocalTime;
    session.offline = !online;
    session.country = SystemCountry(std::getenv);
    session.language = options.language
                           ? *options.language
                           : GameLanguages(content).Choose(SystemLanguage(std::getenv));
    session.motor = [&rumble](int milliseconds) {
        if (rumble) {
            rumble->Vibrate(milliseconds);
        }
    };
    session.openUrl = [&opener](const std::string& url) { opener.Open(url); };
    session.clipboard = [warn = At(log, Debug::Level::Warning)](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) != 0) {
            warn(std::string("cannot copy to the clipboard: ") + SDL_GetError());
        }
    };
    return session;
}

// The keys and buttons that continue, as those that press a control do.
bool Continues(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Scancode code = event.key.keysym.scancode;
        return code == SDL_SCANCODE_SPACE || code == SDL_SCANCODE_RETURN ||
               code == SDL_SCANCODE_KP_ENTER;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return event.cbutton.button == SDL_CONTROLLER_BUTTON_A;
    default:
        return false;
    }
}

// What the resume card sees of an event; none for one that is no player's.
std::optional<ResumeOverlay::Contact> ContactOf(const SDL_Event& event) {
    using Contact = ResumeOverlay::Contact;
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_MOUSEBUTTONDOWN:
        return Contact::Press;
    case SDL_FINGERUP:
    case SDL_MOUSEBUTTONUP:
        return Contact::Release;
    case SDL_KEYDOWN:
        return Continues(event) && event.key.repeat == 0 ? Contact::Press : Contact::Other;
    case SDL_CONTROLLERBUTTONDOWN:
        return Continues(event) ? Contact::Press : Contact::Other;
    case SDL_KEYUP:
    case SDL_CONTROLLERBUTTONUP:
        return Continues(event) ? Contact::Release : Contact::Other;
    case SDL_FINGERMOTION:
    case SDL_MOUSEMOTION:
    case SDL_CONTROLLERAXISMOTION:
        return Contact::Other;
    default:
        return std::nullopt;
    }
}

std::function<double()> PerformanceCounter() {
    return [start = SDL_GetPerformanceCounter()] {
        return static_cast<double>(SDL_GetPerformanceCounter() - start) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    };
}
} // namespace

WindowGame::WindowGame(const WindowGameOptions& options)
    : WindowGame(options, ContentReader::Load(options.assetDir / "content.json")) {}

// The font and the icons are baked on one thread, and the scene assembled and the sound
// device opened on another, while this one loads the GL driver and makes the window, the
// slowest steps of starting. This thread logs nothing meanwhile, so the log has one writer
// at a time. The game controller waits until the first frame is up.
WindowGame::WindowGame(const WindowGameOptions& options, const ContentReader& content)
    : options_(options), log_(options.log ? options.log : Debug::TerminalSink()),
      sounds_(SoundBank::Load(content, options.soundDir)),
      frameClock_(options.frameClock ? options.frameClock : PerformanceCounter()),
      online_(options.online ? options.online : [] { return MachineNetwork::IsReachable(); }) {
    std::ofstream recording =
        options.recordFile ? SessionRecorder::OpenFile(*options.recordFile) : std::ofstream();
    std::future<FontAtlas> font =
        std::async(std::launch::async, [bytes = ReadGameFont(options.assetDir)] {
            IconAtlas::BuiltIn();
            return FontAtlas::Bake(bytes);
        });
    opener_ = std::make_unique<XdgOpen>(At(log_, Debug::Level::Warning));
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    video_ = std::make_unique<SdlVideo>(SdlVideo::Use::Window);
    const WindowOptions window = ChooseWindow(options, video_->driver(), log_);
    const bool online = online_();
    std::future<std::unique_ptr<GameSession>> session = std::async(std::launch::async, [&] {
        auto started = std::make_unique<GameSession>(
            SessionFor(options, content, online, rumble_, *opener_, log_), content);
        // The window's own card and devices are no part of the game: what they log or build
        // stays out of the trace, so a replay of a recording writes the same trace.
        started->engine().trace().SetOutput(nullptr);
        started->engine().audio().SetDevice(sounds_.OpenOutput());
        return started;
    });
    window_ = std::make_unique<SdlWindow>(window);
    device_ = std::make_unique<GlesRenderDevice>();
    session_ = session.get();
    if (options.recordFile) {
        recorder_ = std::make_unique<SessionRecorder>(std::move(recording), *options.recordFile,
                                                      *session_, At(log_, Debug::Level::Warning));
    }
    overlay_ = std::make_unique<ResumeOverlay>(engine().scene(),
                                               content.Child("ui").Child("ResumeOverlay"));
    input_ = std::make_unique<SdlInputMapper>(engine().input());
    keys_ = std::make_unique<SdlKeyMapper>(engine().keys());
    Resize();
    engine().trace().SetOutput(options.trace);
    font_.emplace(font.get());
    frames_ = std::make_unique<RenderFrameBuilder>(&*font_);
    engine().SetPresenter([this] { Present(); });
    engine().SetFrameReader([this] { return ReadFrame(); });
    window_->Show();
}

WindowGame::~WindowGame() {
    engine().SetPresenter(nullptr);
    engine().SetFrameReader(nullptr);
    Uint32 flags = SDL_GetWindowFlags(window_->handle());
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) == 0) {
        WindowSettings::Save(options_.dataDir, {window_->size(), window_->position()},
                             At(log_, Debug::Level::Warning));
    }
    engine().audio().SetDevice(nullptr);
    keys_.reset();
    input_.reset();
    frames_.reset();
    device_.reset();
    window_.reset();
    video_.reset();
    session_.reset();
    opener_.reset();
    rumble_.reset();
}

void WindowGame::Run() {
    while (Frame()) {
    }
}

bool WindowGame::Frame() {
    SDL_Event event;
    if (paused() && SDL_WaitEventTimeout(&event, 100) != 0) {
        HandleEvent(event);
    }
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
    if (quit_) {
        return false;
    }
    if (paused()) {
        // The card over the still game; nothing is drawn while the game is away, as a
        // phone gives no surface in the background.
        if (!away_) {
            Present();
        }
        return true;
    }
    Step(TakeFrameTime());
    if (!rumble_) {
        rumble_ = std::make_unique<SdlRumble>(At(log_, Debug::Level::Info));
    }
    WaitForNextFrame();
    return !quit_;
}

// Real time since the last frame, so a stall (a dragged window, a slow disk) never moves
// the game on by more than a third of a second, and a frame is never shorter than a script's.
float WindowGame::TakeFrameTime() {
    const double now = frameClock_();
    const double dt = frameStart_ ? now - *frameStart_ : 1.0 / 60.0;
    frameStart_ = now;
    return Script::FrameLength(std::min(dt, static_cast<double>(kLongestFrame)));
}

void WindowGame::Step(float dt) {
    CheckNetwork();
    if (recorder_) {
        recorder_->Frame(engine(), dt);
    }
    session_->Step(dt);
}

// Between frames, so a change reaches the game, and a recording, before the frame that sees it.
// The start has asked already.
void WindowGame::CheckNetwork() {
    const double now = frameStart_.value_or(0.0);
    if (!nextNetworkCheck_) {
        nextNetworkCheck_ = now + kNetworkCheckSeconds;
    } else if (now >= *nextNetworkCheck_) {
        session_->reachability().Set(online_());
        nextNetworkCheck_ = now + kNetworkCheckSeconds;
    }
}

void WindowGame::Pause(bool on) {
    if (recorder_) {
        recorder_->Pause(engine(), on);
    }
    engine().ApplicationPause(on);
}

// With vsync the swap keeps time; without it the game's target frame rate does.
void WindowGame::WaitForNextFrame() const {
    int target = Application::targetFrameRate();
    if (window_->vsync() || target <= 0) {
        return;
    }
    double frame = 1.0 / target;
    double spent = frameClock_() - frameStart_.value_or(0.0);
    if (spent < frame) {
        SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
    }
}

void WindowGame::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        GoAway();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        ComeBack();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        HandleKey(event);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        if (rumble_) {
            rumble_->Handle(event);
        }
        break;
    default:
        HandleInput(event);
        break;
    }
}

// Touches, mouse, keys and controllers: the card's while it is up, else the game's.
void WindowGame::HandleInput(const SDL_Event& event) {
    if (away_) {
        return;
    }
    if (const auto contact = ContactOf(event); contact && overlay_->Take(*contact)) {
        if (!overlay_->shown()) {
            Resume();
        }
        return;
    }
    if (!input_->Handle(event)) {
        keys_->Handle(event);
    }
}

void WindowGame::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        GoAway();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        ComeBack();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        Resize();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        quit_ = true;
        break;
    default:
        break;
    }
}

// The window's own keys work whatever is up; the others are the game's.
void WindowGame::HandleKey(const SDL_Event& event) {
    const SDL_Keycode sym = event.key.keysym.sym;
    if (sym != SDLK_F11 && sym != SDLK_F12 && sym != SDLK_m) {
        HandleInput(event);
        return;
    }
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) {
        return;
    }
    if (sym == SDLK_F12) {
        screenshotWanted_ = true;
    } else if (sym == SDLK_F11) {
        window_->ToggleFullscreen();
    } else {
        ToggleSound();
    }
}

// Touches in progress end as cancelled, as they do when a phone app loses the screen.
// Going away again while the card is up changes nothing: the game is paused already.
void WindowGame::GoAway() {
    if (away_) {
        return;
    }
    away_ = true;
    if (!overlay_->shown()) {
        input_->CancelAll();
        keys_->ReleaseAll();
        Pause(true);
    }
}

void WindowGame::ComeBack() {
    if (!away_) {
        return;
    }
    away_ = false;
    overlay_->Show();
}

// The first frame after the tap is a fresh one, not the time spent away.
void WindowGame::Resume() {
    Pause(false);
    frameStart_.reset();
}

void WindowGame::Resize() {
    glm::ivec2 pixels = window_->drawableSize();
    engine().SetScreenSize(pixels.x, pixels.y);
    input_->SetGeometry(window_->size(), pixels);
}

void WindowGame::Present() {
    glm::ivec2 pixels = window_->drawableSize();
    device_->Render(frames_->Build(engine().scene(), engine().display(), pixels.x, pixels.y));
    if (screenshotWanted_) {
        screenshotWanted_ = false;
        SaveScreenshot();
    }
    window_->Swap();
    if (options_.quitAfterFrames > 0 && ++presented_ == options_.quitAfterFrames) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::cerr << "skipstone: frame " << presented_ << " presented at "
                  << std::chrono::duration_cast<std::chrono::microseconds>(now).count()
                  << " us since the epoch\n";
        quit_ = true;
    }
}

// Drawn again as it stands and read back before the frame is shown; the frame's own
// drawing covers it.
std::optional<Image> WindowGame::ReadFrame() {
    glm::ivec2 pixels = window_->drawableSize();
    device_->Render(frames_->Build(engine().scene(), engine().display(), pixels.x, pixels.y));
    try {
        return device_->ReadPixels();
    } catch (const RenderError& e) {
        log_(Debug::Level::Warning, Debug::Line(e.what()));
        return std::nullopt;
    }
}

void WindowGame::SaveScreenshot() {
    std::filesystem::path file;
    std::error_code ec;
    for (int n = 1;; ++n) {
        file = options_.dataDir / ("screenshot-" + std::to_string(n) + ".png");
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
            break;
        }
    }
    try {
        device_->ReadPixels().WritePng(file);
        log_(Debug::Level::Info, Debug::Line("screenshot saved to " + file.string()));
    } catch (const RenderError& e) {
        log_(Debug::Level::Warning, Debug::Line(e.what()));
    }
}

void WindowGame::ToggleSound() {
    if (recorder_) {
        recorder_->SoundKey(engine());
    }
    PressSoundKey();
}
