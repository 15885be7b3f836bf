#pragma once

#include <functional>
#include <string>

// The debug log: lines for developers, never shown to the player. Where a line goes is
// decided by whoever runs the engine (the trace headless, stderr in the window).
class Debug {
public:
    using Sink = std::function<void(const std::string&)>;

    static void Log(const std::string& text);
    static void LogError(const std::string& text);

    // Returns the previous sink so a scope can restore it.
    static Sink SetSink(Sink sink);
};
