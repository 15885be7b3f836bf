#pragma once

#include "platform/sdk/DesktopAds.h"
#include "platform/sdk/DesktopLocalClock.h"
#include "platform/sdk/DesktopReachability.h"
#include "platform/sdk/DesktopRemoteSettings.h"
#include "platform/sdk/DeviceServices.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class Engine;

// How the desktop device looks to the outside services.
struct DesktopDeviceOptions {
    std::string country = "GB";
    DateTime localClockStart{2026, 1, 1, 12, 0, 0};
    // The machine's local date and time, read each time the game asks; none: a clock that
    // runs from localClockStart with game time.
    std::function<DateTime()> machineClock;
    bool online = true;
    bool adsFill = true;
    // Where vibrations and web addresses go; none for either: only traced.
    std::function<void(int)> motor;
    std::function<void(const std::string&)> openUrl;
    // Where the analytics stand-ins write their events, one JSON line each; none: nowhere.
    std::function<void(const std::string&)> analyticsLog;
    std::string productName;
    std::string identifier;
    // Where shared text goes; none: only traced.
    std::function<void(const std::string&)> clipboard;
    // The achievements completed on this machine; none: no achievements.
    std::filesystem::path achievementsFile;
};

// The desktop stand-ins of every outside service, bundled and installed in the engine for
// as long as this lives; the stand-ins a script drives are reachable by their own types.
// It may outlive the engine, and must when the scene holds subscriptions to the services.
class DesktopDevice {
public:
    DesktopDevice(Engine& engine, DesktopDeviceOptions options);
    DesktopDevice(const DesktopDevice&) = delete;
    DesktopDevice& operator=(const DesktopDevice&) = delete;
    ~DesktopDevice();

    DeviceServices& services() { return *services_; }
    DesktopAds& ads() { return *ads_; }
    DesktopReachability& reachability() { return *reachability_; }
    DesktopRemoteSettings& remote() { return *remote_; }
    // The clock the game reads, as it is (its reads are not traced).
    LocalClock& localClock() { return *localClock_; }
    // The clock a script sets; a std::logic_error on a device that reads the machine's.
    DesktopLocalClock& scriptedClock();

private:
    Engine& engine_;
    std::unique_ptr<DeviceServices> services_;
    DesktopAds* ads_ = nullptr;
    DesktopReachability* reachability_ = nullptr;
    DesktopRemoteSettings* remote_ = nullptr;
    LocalClock* localClock_ = nullptr;
    DesktopLocalClock* scriptedClock_ = nullptr;
};
