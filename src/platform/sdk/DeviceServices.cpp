/*
 * Owns the services and places the recorder in front of them. Each frame Pump lets the tickers
 * work and then runs the queued notifications, so what a ticker queues arrives in the same frame;
 * ApplicationPause does the same with the pause handlers.
 */
#include "platform/sdk/DeviceServices.h"

// parts_ must stay declared before recorder_, which takes references into it, and no part may be
// null, because each is dereferenced here.
DeviceServices::DeviceServices(DeviceParts parts, Trace& trace)
    : parts_(std::move(parts)),
      recorder_({*parts_.ads, *parts_.locale, *parts_.remote, *parts_.reachability,
                 *parts_.vibration, *parts_.browser, *parts_.appInfo, *parts_.localClock,
                 *parts_.social, *parts_.gameAnalytics, *parts_.send, *parts_.socialPlatform},
                trace) {}

void DeviceServices::AddTicker(std::function<void(float)> tick) {
    tickers_.push_back(std::move(tick));
}

void DeviceServices::AddPauseHandler(std::function<void(bool)> pause) {
    pauseHandlers_.push_back(std::move(pause));
}

void DeviceServices::Pump(float dt) {
    for (const auto& tick : tickers_) {
        tick(dt);
    }
    callbacks_.Run();
}

void DeviceServices::ApplicationPause(bool paused) {
    for (const auto& pause : pauseHandlers_) {
        pause(paused);
    }
    callbacks_.Run();
}
