#pragma once

#include <cstddef>
#include <functional>
#include <string>

// The debug log: lines for developers, never shown to the player. Where a line goes is
// decided by whoever runs the engine (the trace headless, stderr in the window).
class Debug {
public:
    using Sink = std::function<void(const std::string&)>;

    static constexpr std::size_t kMaxLine = 1000;

    // A line may carry outside text, so the sink gets it as PrintableText shows it (one
    // line, long words cut), and cut with an ellipsis after kMaxLine characters.
    static void Log(const std::string& text);
    static void LogError(const std::string& text);

    // Returns the previous sink so a scope can restore it.
    static Sink SetSink(Sink sink);
};
