/*
 * Holds one process-wide sink for debug lines, stderr until SetSink replaces it. With an empty
 * sink, lines are dropped.
 */
#include "platform/log/Debug.h"

#include <iostream>
#include <utility>

namespace {
Debug::Sink& CurrentSink() {
    static Debug::Sink sink = [](const std::string& text) { std::cerr << text << '\n'; };
    return sink;
}
} // namespace

void Debug::Log(const std::string& text) {
    if (CurrentSink()) {
        CurrentSink()(text);
    }
}

void Debug::LogError(const std::string& text) {
    Log("error: " + text);
}

Debug::Sink Debug::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}
