#pragma once

// SIGINT and SIGTERM while one of these lives: rather than ending the program wherever it
// stands, a signal is noted, and the engine stops at the end of the frame it came in (that
// frame's writes committed), so that the session closes as on any other way out; the
// program then ends as the signal would have. A second signal ends it at once. A signal
// whose action is not the default (a window library's own handler, a shell ignoring it) is
// left as it is. While several live (a second session that is refused as the first runs),
// the first takes the signals and the last gives them back.
class StopSignals {
public:
    // Thrown by the engine. Not a std::exception, so that no error handler takes it for one.
    struct Interrupted {
        int signal;
    };

    StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    ~StopSignals();

    // Throws Interrupted once a signal has come while one lives.
    static void ThrowIfReceived();
    // Ends the process as the signal that came would have; returns when none came.
    static void EndIfReceived();
};
