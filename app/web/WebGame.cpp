#include "web/WebGame.h"

#include "content/ContentReader.h"
#include "content/GameFont.h"
#include "content/GameLanguages.h"
#include "platform/backend/web/WebPage.h"
#include "platform/engine/Application.h"
#include "platform/lang/LocaleLanguage.h"
#include "platform/log/Debug.h"
#include "platform/render/IconAtlas.h"
#include "platform/render/RenderError.h"
#include "platform/sdk/DesktopLocale.h"
#include "script/Script.h"
#include "script/SoundKey.h"

#include <algorithm>

namespace {
// The share's picture is the frame the game saved beside its other files.
void Share(const std::string& text) {
    WebPage::CopyText(text);
    const std::filesystem::path picture = Application::persistentDataPath() / "screenshot.png";
    if (!WebPage::Download(picture)) {
        Debug::Log("no picture to share");
    }
}

SessionOptions SessionFor(const WebGameOptions& options, const ContentReader& content) {
    SessionOptions session;
    session.assetDir = options.assetDir;
    session.dataDir = options.dataDir;
    session.trace = options.trace;
    session.machineClock = WebPage::LocalTime;
    session.offline = !WebPage::Online();
    session.country = DesktopLocale::TerritoryOfTag(WebPage::Language()).value_or("GB");
    session.language = GameLanguages(content).Choose(LanguageOfLocale(WebPage::Language()));
    session.motor = WebPage::Vibrate;
    session.openUrl = WebPage::OpenInNewTab;
    session.clipboard = Share;
    return session;
}

ResumeOverlay::Contact ForCard(WebContact contact) {
    switch (contact) {
    case WebContact::Press:
        return ResumeOverlay::Contact::Press;
    case WebContact::Release:
        return ResumeOverlay::Contact::Release;
    case WebContact::Other:
        break;
    }
    return ResumeOverlay::Contact::Other;
}
} // namespace

WebGame::WebGame(const WebGameOptions& options)
    : WebGame(options, ContentReader::Load(options.assetDir / "content.json")) {}

// Everything on the one thread the page has: no step may wait for another.
WebGame::WebGame(const WebGameOptions& options, const ContentReader& content)
    : options_(options), sounds_(SoundBank::Load(content, options.soundDir)) {
    IconAtlas::BuiltIn();
    font_.emplace(LoadGameFont(options.assetDir));
    canvas_ = std::make_unique<WebCanvas>(options.canvas);
    device_ = std::make_unique<GlesRenderDevice>();
    session_ = std::make_unique<GameSession>(SessionFor(options, content), content);
    // The page's own card and devices are no part of the game: what they log or build stays
    // out of the trace.
    engine().trace().SetOutput(nullptr);
    engine().audio().SetDevice(sounds_.OpenOutput());
    overlay_ = std::make_unique<ResumeOverlay>(engine().scene(),
                                               content.Child("ui").Child("ResumeOverlay"));
    engine().trace().SetOutput(options.trace);
    frames_ = std::make_unique<RenderFrameBuilder>(&*font_);
    const WebInterceptor card = [this](WebContact contact) { return TakeContact(contact); };
    input_ = std::make_unique<WebInputMapper>(engine().input(), options.canvas, card);
    keys_ = std::make_unique<WebKeyMapper>(engine().keys(), card);
    keyboard_ = std::make_unique<WebKeyboard>(
        [this](const WebKeyboard::Event& key) { return TakeKey(key); });
    visibility_ = std::make_unique<WebVisibility>([this](bool hidden) { Hidden(hidden); });
    storage_ = std::make_unique<IdbfsSync>(options.dataDir);
    engine().SetScreenSize(canvas_->pixels().x, canvas_->pixels().y);
    input_->SetGeometry(canvas_->pageSize(), canvas_->pixels());
    nextNetworkCheck_ = WebPage::Now() + kNetworkCheckSeconds;
    engine().SetPresenter([this] { Present(); });
    engine().SetFrameReader([this] { return ReadFrame(); });
}

WebGame::~WebGame() {
    engine().SetPresenter(nullptr);
    engine().SetFrameReader(nullptr);
    engine().audio().SetDevice(nullptr);
}

void WebGame::Frame() {
    const double now = WebPage::Now();
    storage_->Tick(now);
    if (away_) {
        return;
    }
    if (canvas_->Fit()) {
        engine().SetScreenSize(canvas_->pixels().x, canvas_->pixels().y);
        input_->SetGeometry(canvas_->pageSize(), canvas_->pixels());
    }
    keys_->PollGamepads();
    if (overlay_->shown()) {
        Present();
        return;
    }
    const float dt = TakeFrameTime(now);
    CheckNetwork(now);
    session_->Step(dt);
}

// Real time since the last frame, as the window counts it.
float WebGame::TakeFrameTime(double now) {
    const double dt = frameStart_ ? now - *frameStart_ : 1.0 / 60.0;
    frameStart_ = now;
    return Script::FrameLength(std::min(dt, static_cast<double>(kLongestFrame)));
}

void WebGame::CheckNetwork(double now) {
    if (now >= nextNetworkCheck_) {
        session_->reachability().Set(WebPage::Online());
        nextNetworkCheck_ = now + kNetworkCheckSeconds;
    }
}

bool WebGame::TakeContact(WebContact contact) {
    if (away_) {
        return true;
    }
    if (!overlay_->Take(ForCard(contact))) {
        return false;
    }
    if (!overlay_->shown()) {
        engine().ApplicationPause(false);
        frameStart_.reset();
    }
    return true;
}

// M is the page's own key whatever is up; the others are the game's, the card's while it is up.
bool WebGame::TakeKey(const WebKeyboard::Event& key) {
    if (key.code == "KeyM") {
        if (key.down && !key.repeat && !away_) {
            PressSoundKey();
        }
        return true;
    }
    return !away_ && keys_->Handle(key);
}

// Touches in progress end as cancelled; the saved game goes to the browser's storage at once,
// as the page may not come back. Coming back shows the card over the still game.
void WebGame::Hidden(bool hidden) {
    if (hidden == away_) {
        return;
    }
    away_ = hidden;
    if (hidden) {
        if (!overlay_->shown()) {
            input_->CancelAll();
            keys_->ReleaseAll();
            engine().ApplicationPause(true);
        }
        storage_->Now();
    } else {
        overlay_->Show();
    }
}

// Drawn again as it stands and read back before the frame is shown.
std::optional<Image> WebGame::ReadFrame() {
    Present();
    try {
        return device_->ReadPixels();
    } catch (const RenderError& e) {
        Debug::Log(e.what());
        return std::nullopt;
    }
}

void WebGame::Present() {
    const glm::ivec2 pixels = canvas_->pixels();
    device_->Render(frames_->Build(engine().scene(), engine().display(), pixels.x, pixels.y));
}
