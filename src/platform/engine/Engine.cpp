#include "platform/engine/Engine.h"

#include "platform/engine/StopSignals.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/storage/PrefsStore.h"

#include <stdexcept>

Engine* Engine::current_ = nullptr;

Engine::Engine(std::unique_ptr<PrefsStore> prefs) : prefs_(std::move(prefs)) {
    if (current_ != nullptr) {
        throw std::logic_error("only one engine may run at a time");
    }
    if (!prefs_) {
        prefs_ = PrefsStore::InMemory();
    }
    current_ = this;
    trace_.SetClock([this] { return clock_.time(); });
    previousSink_ = Debug::SetSink([this](Debug::Level level, const std::string& text) {
        trace_.Record("log", {{"text", text}});
        if (logEcho_) {
            logEcho_(level, text);
        }
    });
    logEcho_ = previousSink_;
    scene_ = std::make_unique<Scene>();
    scene_->onComponentDestroyed = [this](Component& c) {
        scheduler_.DropOwner(c);
        if (services_ != nullptr) {
            services_->callbacks().DropOwner(c);
        }
    };
    scene_->onObjectDestroyed = [this](GameObject& o) { tweens_.StopAll(o); };
}

// What the teardown wrote is committed, and the store closed, while the log still reaches the
// trace.
Engine::~Engine() {
    scene_.reset();
    prefs_->Close();
    Debug::SetSink(std::move(previousSink_));
    current_ = nullptr;
}

void Engine::NoneRunning() {
    throw std::logic_error("no engine is running");
}

DeviceServices& Engine::services() {
    if (services_ == nullptr) {
        throw std::logic_error("no outside services are installed");
    }
    return *services_;
}

void Engine::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

template <class Stage> void Engine::GameStage(const Stage& stage) {
    if (!held_) {
        stage();
    }
}

// Input, the services (which drive what has the screen), destroys already asked for, the
// commit of the saved state and presentation run in every frame; the game's own stages only
// until a suspension. A stop asked for by a signal ends the frame loop once the frame is whole.
void Engine::Step(float dt) {
    held_ = suspended_;
    GameStage([&] {
        clock_.Advance(dt);
        scene_->SetTime(clock_.time());
    });
    input_.BeginFrame();
    keys_.BeginFrame();
    GameStage([&] { scene_->RunStarts(held_); });
    GameStage([&] { scene_->RunUpdates(held_); });
    GameStage([&] { tweens_.Advance(dt); });
    GameStage([&] { physics_.StepContacts(); });
    if (services_ != nullptr) {
        services_->Pump(dt);
    }
    GameStage([&] { scheduler_.RunDue(clock_.time(), held_); });
    GameStage([&] { scene_->RunLateUpdates(held_); });
    scene_->ProcessDestroys();
    prefs_->Commit();
    if (present_) {
        present_();
    }
    StopSignals::ThrowIfReceived();
}

void Engine::SetSuspended(bool suspended) {
    suspended_ = suspended;
    held_ = held_ || suspended;
}

void Engine::ApplicationPause(bool paused) {
    if (services_ != nullptr) {
        services_->ApplicationPause(paused);
    }
    scene_->BroadcastApplicationPause(paused);
    // The checkpoint follows the broadcast, so whatever components store in their pause handlers
    // is already in the prefs.
    if (paused) {
        prefs_->Checkpoint();
    }
}
