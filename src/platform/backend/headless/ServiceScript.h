#pragma once

#include <deque>
#include <optional>
#include <string>

// What the outside services of a run with no window report next, in the order the run's
// script gave it: the stand-in services take their cues from here instead of from a real
// ads network, the internet or a settings server.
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

    void Push(Cue cue) { cues_.push_back(std::move(cue)); }
    // The oldest cue not yet taken, removed from the queue.
    std::optional<Cue> TakeNext();
    const std::deque<Cue>& pending() const { return cues_; }

private:
    std::deque<Cue> cues_;
};
