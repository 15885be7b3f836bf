#pragma once

#include <cstddef>
#include <functional>
#include <string>

// The debug log: lines for developers and for whoever looks into the log file, never shown to
// the player. Where a line goes is decided by whoever runs the engine (the trace and the
// command's log output); with no sink set, warnings and errors go to stderr.
class Debug {
public:
    // Information (the game's own debug lines); what the player should know (data kept aside,
    // a write that failed, a device missing); a fault of the game's code.
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    static constexpr std::size_t kMaxLine = 1000;

    // A line may carry outside text, so the sink gets it as Line makes it.
    static void Log(const std::string& text);
    static void LogWarning(const std::string& text);
    // The text the sink gets starts "error: ".
    static void LogError(const std::string& text);

    // The text as PrintableText shows it (one line, long words cut), cut with an ellipsis after
    // kMaxLine characters.
    static std::string Line(const std::string& text);

    // Returns the previous sink so a scope can restore it.
    static Sink SetSink(Sink sink);
    // The sink Debug starts with: warnings and errors on stderr after the program's name.
    static Sink TerminalSink();

    // Sets a sink for the life of the object, then puts the previous one back.
    class ScopedSink {
    public:
        explicit ScopedSink(Sink sink) : previous_(SetSink(std::move(sink))) {}
        ScopedSink(const ScopedSink&) = delete;
        ScopedSink& operator=(const ScopedSink&) = delete;
        ~ScopedSink() { SetSink(std::move(previous_)); }

    private:
        Sink previous_;
    };
};
