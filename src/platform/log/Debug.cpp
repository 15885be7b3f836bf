/*
 * Passes each log text through Line to the one current sink, which SetSink can swap; with an empty
 * sink, texts are dropped unformatted.
 */
#include "platform/log/Debug.h"

#include "platform/log/PrintableText.h"

#include <iostream>
#include <utility>

namespace {
// Made on first use, so logging works even while other statics are being set up.
Debug::Sink& CurrentSink() {
    static Debug::Sink sink = Debug::TerminalSink();
    return sink;
}

void Send(Debug::Level level, const std::string& text) {
    if (CurrentSink()) {
        CurrentSink()(level, Debug::Line(text));
    }
}
} // namespace

std::string Debug::Line(const std::string& text) {
    std::string line = PrintableText(text);
    std::size_t characters = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. The cut falls where
        // character 1001 starts, so no sequence is split, and the ellipsis comes on top of the
        // 1000 kept.
        const bool starts = (static_cast<unsigned char>(line[at]) & 0xc0) != 0x80;
        if (starts && ++characters > kMaxLine) {
            line.resize(at);
            line += "\u2026";
            break;
        }
    }
    return line;
}

void Debug::Log(const std::string& text) {
    Send(Level::Info, text);
}

void Debug::LogWarning(const std::string& text) {
    Send(Level::Warning, text);
}

void Debug::LogError(const std::string& text) {
    Send(Level::Error, "error: " + text);
}

Debug::Sink Debug::TerminalSink() {
    return [](Level level, const std::string& text) {
        if (level != Level::Info) {
            std::cerr << "skipstone: " << (level == Level::Warning ? "warning: " : "") << text
                      << '\n';
        }
    };
}

Debug::Sink Debug::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}
