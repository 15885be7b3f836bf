/*
 * Builds the desktop's service objects, moves them into one DeviceServices and installs that in
 * the engine. The bundle owns the parts, while plain pointers kept beside it let a script reach
 * the ads, reachability, remote settings and clock. The tickers and the pause handler added here
 * carry frames and pauses to the parts that act on them. On destruction the services are withdrawn
 * from the engine if they are still the ones installed there.
 */
#include "platform/sdk/DesktopDevice.h"

#include "platform/engine/Engine.h"
#include "platform/sdk/DesktopAnalytics.h"
#include "platform/sdk/DesktopAppInfo.h"
#include "platform/sdk/DesktopBrowser.h"
#include "platform/sdk/DesktopLocale.h"
#include "platform/sdk/DesktopSendAction.h"
#include "platform/sdk/DesktopSocialPlatform.h"
#include "platform/sdk/DesktopVibration.h"
#include "platform/sdk/MachineLocalClock.h"

#include <stdexcept>

DesktopDevice::DesktopDevice(Engine& engine, DesktopDeviceOptions options) : engine_(engine) {
    // Reachability is built first because the ads take a reference to it. The reference survives
    // the later moves, which hand over the owning pointer and leave the object where it is.
    auto reachability = std::make_unique<DesktopReachability>(options.online);
    auto ads = std::make_unique<DesktopAds>(engine, *reachability, options.adsFill);
    auto remote = std::make_unique<DesktopRemoteSettings>();
    std::unique_ptr<LocalClock> clock;
    if (options.machineClock) {
        clock = std::make_unique<MachineLocalClock>(std::move(options.machineClock));
    } else {
        // The clock calls this function already in its constructor to fix its starting point, so
        // the engine's clock must be readable by now.
        auto scripted = std::make_unique<DesktopLocalClock>(
            options.localClockStart, [&engine] { return engine.clock().time(); });
        scriptedClock_ = scripted.get();
        clock = std::move(scripted);
    }
    // These are taken before the moves below, which leave the local owners null. They stay valid
    // as long as services_ holds the parts.
    reachability_ = reachability.get();
    ads_ = ads.get();
    remote_ = remote.get();
    localClock_ = clock.get();
    DeviceParts parts;
    parts.ads = std::move(ads);
    parts.locale = std::make_unique<DesktopLocale>(options.country);
    parts.remote = std::move(remote);
    parts.reachability = std::move(reachability);
    parts.vibration = std::make_unique<DesktopVibration>(std::move(options.motor));
    parts.browser = std::make_unique<DesktopBrowser>(std::move(options.openUrl));
    parts.appInfo = std::make_unique<DesktopAppInfo>(options.productName, options.identifier);
    parts.localClock = std::move(clock);
    // Social and game analytics are two separate objects of one class, so the log function is
    // copied into both and not moved. Only the social one gets a ticker, as its readiness waits
    // for a Tick.
    auto social = std::make_unique<DesktopAnalytics>(options.analyticsLog);
    auto analytics = social.get();
    parts.social = std::move(social);
    parts.gameAnalytics = std::make_unique<DesktopAnalytics>(options.analyticsLog);
    // What a message brings along is opened as the game opens addresses, and traced so.
    parts.send = std::make_unique<DesktopSendAction>(
        std::move(options.clipboard),
        [this](const std::string& url) { services_->browser().OpenURL(url); });
    auto platform = std::make_unique<DesktopSocialPlatform>(options.achievementsFile);
    auto achievements = platform.get();
    parts.socialPlatform = std::move(platform);
    // The address callback given to DesktopSendAction reads services_ when it is called, so it can
    // work only from here on.
    services_ = std::make_unique<DeviceServices>(std::move(parts), engine.trace());
    services_->AddTicker([ads = ads_](float dt) { ads->Tick(dt); });
    services_->AddTicker([remote = remote_](float dt) { remote->Tick(dt); });
    services_->AddTicker([analytics](float dt) { analytics->Tick(dt); });
    services_->AddTicker([achievements](float dt) { achievements->Tick(dt); });
    services_->AddPauseHandler([ads = ads_](bool paused) { ads->ApplicationPause(paused); });
    engine.SetServices(services_.get());
}

DesktopLocalClock& DesktopDevice::scriptedClock() {
    if (scriptedClock_ == nullptr) {
        throw std::logic_error("this device's clock is the machine's, which no script sets");
    }
    return *scriptedClock_;
}

// The engine may have gone first, taking its scene and what that held of the services.
DesktopDevice::~DesktopDevice() {
    // The order matters: engine_ may refer to an engine already gone, so at first only its address
    // is compared, and it is used only once it proves to be the current one. Services that someone
    // else installed since are left in place.
    if (Engine::HasCurrent() && &Engine::Current() == &engine_ && engine_.hasServices() &&
        &engine_.services() == services_.get()) {
        engine_.SetServices(nullptr);
    }
}
