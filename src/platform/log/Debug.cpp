#include "platform/log/Debug.h"

#include "platform/log/PrintableText.h"

#include <iostream>
#include <utility>

namespace {
Debug::Sink& CurrentSink() {
    static Debug::Sink sink = [](const std::string& text) { std::cerr << text << '\n'; };
    return sink;
}

std::string Bounded(const std::string& text) {
    std::string line = PrintableText(text);
    std::size_t characters = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const bool starts = (static_cast<unsigned char>(line[at]) & 0xc0) != 0x80;
        if (starts && ++characters > Debug::kMaxLine) {
            line.resize(at);
            line += "\u2026";
            break;
        }
    }
    return line;
}
} // namespace

void Debug::Log(const std::string& text) {
    if (CurrentSink()) {
        CurrentSink()(Bounded(text));
    }
}

void Debug::LogError(const std::string& text) {
    Log("error: " + text);
}

Debug::Sink Debug::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}
