#pragma once

#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/AppInfo.h"
#include "platform/sdk/Browser.h"
#include "platform/sdk/GameAnalytics.h"
#include "platform/sdk/LocalClock.h"
#include "platform/sdk/Locale.h"
#include "platform/sdk/Reachability.h"
#include "platform/sdk/RecordingServices.h"
#include "platform/sdk/RemoteSettings.h"
#include "platform/sdk/SdkCallbacks.h"
#include "platform/sdk/SendAction.h"
#include "platform/sdk/SocialAnalytics.h"
#include "platform/sdk/SocialPlatform.h"
#include "platform/sdk/Vibration.h"

#include <functional>
#include <memory>
#include <vector>

class Trace;

// The outside services of one device, one of each kind.
struct DeviceParts {
    std::unique_ptr<AdsSdk> ads;
    std::unique_ptr<Locale> locale;
    std::unique_ptr<RemoteSettings> remote;
    std::unique_ptr<Reachability> reachability;
    std::unique_ptr<Vibration> vibration;
    std::unique_ptr<Browser> browser;
    std::unique_ptr<AppInfo> appInfo;
    std::unique_ptr<LocalClock> localClock;
    std::unique_ptr<SocialAnalytics> social;
    std::unique_ptr<GameAnalytics> gameAnalytics;
    std::unique_ptr<SendAction> send;
    std::unique_ptr<SocialPlatform> socialPlatform;
};

// The one way from game code to the outside services. Every call goes through the
// recording wrapper, so the trace shows each one whoever made it; the services' own work
// (timers, notifications) runs at Pump, once a frame, on the main thread.
class DeviceServices {
public:
    DeviceServices(DeviceParts parts, Trace& trace);
    DeviceServices(const DeviceServices&) = delete;
    DeviceServices& operator=(const DeviceServices&) = delete;

    AdsSdk& ads() { return recorder_; }
    Locale& locale() { return recorder_; }
    RemoteSettings& remote() { return recorder_; }
    Reachability& reachability() { return recorder_; }
    Vibration& vibration() { return recorder_; }
    Browser& browser() { return recorder_; }
    AppInfo& appInfo() { return recorder_; }
    const LocalClock& localClock() const { return recorder_; }
    SocialAnalytics& social() { return recorder_; }
    GameAnalytics& gameAnalytics() { return recorder_; }
    SendAction& send() { return recorder_; }
    SocialPlatform& socialPlatform() { return recorder_; }
    SdkCallbacks& callbacks() { return callbacks_; }

    // Work a service does by itself as frames pass, given each frame's length.
    void AddTicker(std::function<void(float)> tick);
    // What a service does when the app goes to the background or ends.
    void AddPauseHandler(std::function<void(bool)> pause);

    void Pump(float dt);
    // Also when the app ends, with true: what a service still had open is closed and
    // its notifications are delivered at once.
    void ApplicationPause(bool paused);

private:
    DeviceParts parts_;
    RecordingServices recorder_;
    SdkCallbacks callbacks_;
    std::vector<std::function<void(float)>> tickers_;
    std::vector<std::function<void(bool)>> pauseHandlers_;
};
