#pragma once

#include "platform/event/Event.h"

#include <nlohmann/json.hpp>
#include <string>

// Settings a server delivers to the game. Completed is raised on the main thread each time
// a fetch has finished; its arguments (two flags and a count) say nothing the game uses.
// It is static, as the engine's events are, so a subscriber never outlives what it is on.
class RemoteSettings {
public:
    virtual ~RemoteSettings() = default;

    // The value of the key as delivered; null when there is none.
    virtual nlohmann::json Value(const std::string& key) = 0;
    static Event<bool, bool, int> Completed;

    // The default when the key is missing or holds a value of another type (logged).
    bool GetBool(const std::string& key, bool fallback);
    int GetInt(const std::string& key, int fallback);
};
