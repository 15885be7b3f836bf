#pragma once

#include "platform/event/Event.h"
#include "platform/event/EventSink.h"

#include <nlohmann/json.hpp>
#include <string>

// Settings a server delivers to the game. Completed is raised on the main thread each time
// a fetch has finished; its arguments (two flags and a count) say nothing the game uses.
class RemoteSettings {
public:
    virtual ~RemoteSettings() = default;

    // The value of the key as delivered; null when there is none.
    virtual nlohmann::json Value(const std::string& key) = 0;
    // A service standing in front of another passes on the other's completions.
    virtual EventSink<bool, bool, int> Completed() { return completed_.sink(); }

    // The default when the key is missing or holds a value of another type (logged).
    bool GetBool(const std::string& key, bool fallback);
    int GetInt(const std::string& key, int fallback);

protected:
    void RaiseCompleted(bool changed, bool serverResponse, int count) const {
        completed_.Raise(changed, serverResponse, count);
    }

private:
    Event<bool, bool, int> completed_;
};
