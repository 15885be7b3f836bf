#pragma once

#include <string>

class DesktopAds;
class DesktopReachability;
class DesktopRemoteSettings;

// What the outside services of a run with no window report, as the run's script gives it:
// each cue goes at once to the stand-in it drives, so cues of every kind keep script
// order. The ads stand-in queues its own for the requests and shows to come.
class ServiceScript {
public:
    enum class Kind { AdReady, AdReward, AdClose, AdFailLoad, AdFailShow, Network, Remote };

    struct Cue {
        Kind kind = Kind::AdReady;
        // The key of a remote setting.
        std::string key;
        // The error message of a failed ad, or the value of a remote setting.
        std::string text;
        // Whether the internet is reachable.
        bool on = false;

        bool operator==(const Cue&) const = default;
    };

    ServiceScript(DesktopAds& ads, DesktopReachability& network, DesktopRemoteSettings& remote)
        : ads_(ads), network_(network), remote_(remote) {}

    void Route(const Cue& cue);

private:
    DesktopAds& ads_;
    DesktopReachability& network_;
    DesktopRemoteSettings& remote_;
};
