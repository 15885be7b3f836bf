#pragma once

#include "assembly/GameSession.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <vector>

// The game assembled from the real content, its saved state in memory (or in the options'
// data directory), its trace kept for the test to read. Frames last 1/60 s unless told.
class TracedSession {
public:
    explicit TracedSession(SessionOptions options = {});

    GameSession& session() { return session_; }
    Engine& engine() { return session_.engine(); }

    void RunFrames(int count, float frameTime = 1.0f / 60.0f);

    std::string TraceText() const { return trace_.str(); }
    std::vector<nlohmann::json> Records() const;
    std::vector<nlohmann::json> Records(std::string_view ev) const;

private:
    static SessionOptions WithTrace(SessionOptions options, std::ostream& trace);

    std::ostringstream trace_;
    GameSession session_;
};
