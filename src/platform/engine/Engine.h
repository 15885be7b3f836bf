#pragma once

#include "platform/audio/AudioSystem.h"
#include "platform/input/KeyInput.h"
#include "platform/input/TouchInput.h"
#include "platform/lang/Catalogue.h"
#include "platform/log/Debug.h"
#include "platform/log/Trace.h"
#include "platform/physics/Physics.h"
#include "platform/random/RandomStream.h"
#include "platform/render/DisplayState.h"
#include "platform/render/Image.h"
#include "platform/scene/Scene.h"
#include "platform/time/FrameClock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiRegistry.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class PrefsStore;
class DeviceServices;

// The running engine: the scene and the systems that step it, one frame at a time, in
// a fixed order. There is one at a time; game code reaches it through the facades.
class Engine {
public:
    explicit Engine(std::unique_ptr<PrefsStore> prefs);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Asked for on every frame by most of the engine, so the check is inline.
    static Engine& Current() {
        if (current_ == nullptr) {
            NoneRunning();
        }
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }

    // One frame: input, Start, Update, tweens, contacts, the services' notifications,
    // delayed calls, LateUpdate, destroys, the commit of the saved state (what this frame
    // and the time since the last one wrote), then presentation. Throws
    // StopSignals::Interrupted after all that when a stop signal has come.
    void Step(float dt);
    // Going to the background also checkpoints the saved state.
    void ApplicationPause(bool paused);

    Scene& scene() { return *scene_; }
    Scheduler& scheduler() { return scheduler_; }
    TweenSystem& tweens() { return tweens_; }
    Physics& physics() { return physics_; }
    TouchInput& input() { return input_; }
    KeyInput& keys() { return keys_; }
    FrameClock& clock() { return clock_; }
    Trace& trace() { return trace_; }
    DisplayState& display() { return display_; }
    PrefsStore& prefs() { return *prefs_; }
    AudioSystem& audio() { return audio_; }
    // The messages the player reads, in the session's language; until one is set, none, so
    // every text reads as its English.
    const Catalogue& catalogue() const { return catalogue_; }
    void SetCatalogue(Catalogue catalogue) { catalogue_ = std::move(catalogue); }
    // The shared generator, which Random draws from.
    RandomStream& random() { return random_; }
    UiRegistry& ui() { return ui_; }
    // The outside services of the device; the session that runs the engine owns them and
    // installs them for as long as it runs. Throws std::logic_error when none are.
    DeviceServices& services();
    bool hasServices() const { return services_ != nullptr; }
    void SetServices(DeviceServices* services) { services_ = services; }

    // While suspended (an outside service has the screen), frames read input, run the
    // services, finish the destroys already asked for and draw: game time, starts, updates,
    // tweens, contacts, delayed calls and late updates stand still. It takes effect at once,
    // so the callback that suspends is the last of those in its frame; resuming takes effect
    // with the next frame.
    bool suspended() const { return suspended_; }
    void SetSuspended(bool suspended);

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);

    // Where debug lines go besides the trace; unless set, on to the sink that was there before
    // the engine started (the command's log output).
    void SetLogEcho(Debug::Sink echo) { logEcho_ = std::move(echo); }
    // Called at the end of every frame to draw and play what the frame produced.
    void SetPresenter(std::function<void()> present) { present_ = std::move(present); }
    // The screen as it stands, drawn and read back; none when nothing draws.
    std::optional<Image> ReadFrame() const { return readFrame_ ? readFrame_() : std::nullopt; }
    void SetFrameReader(std::function<std::optional<Image>()> read) {
        readFrame_ = std::move(read);
    }

    // False when no frame of this engine is ever drawn (a bot's run, a run without a
    // screenshot), so work that only the screen would show can be skipped. Set before the
    // scene is built, so a component may decide once, as it starts.
    bool drawn() const { return drawn_; }
    void SetDrawn(bool drawn) { drawn_ = drawn; }

    // The persistent data folder; empty when the saved state lives in memory only.
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
    void SetDataDirectory(std::filesystem::path dir) { dataDirectory_ = std::move(dir); }

private:
    [[noreturn]] static void NoneRunning();

    static Engine* current_;

    // Runs a stage of the game's own callbacks unless this frame is held.
    template <class Stage> void GameStage(const Stage& stage);

    std::unique_ptr<PrefsStore> prefs_;
    FrameClock clock_;
    Trace trace_;
    Scheduler scheduler_;
    TweenSystem tweens_;
    Physics physics_;
    TouchInput input_;
    KeyInput keys_;
    DisplayState display_;
    AudioSystem audio_;
    Catalogue catalogue_;
    RandomStream random_;
    UiRegistry ui_;
    std::unique_ptr<Scene> scene_;
    DeviceServices* services_ = nullptr;
    bool suspended_ = false;
    // This frame has been suspended at some point: its game stages are over.
    bool held_ = false;
    Debug::Sink logEcho_;
    std::function<void()> present_;
    std::function<std::optional<Image>()> readFrame_;
    std::filesystem::path dataDirectory_;
    Debug::Sink previousSink_;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    bool drawn_ = true;
};
