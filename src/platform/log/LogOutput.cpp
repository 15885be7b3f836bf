/*
 * Sends each log line to an optional file and to the terminal, under one mutex so that lines from
 * different threads do not mix.
 */
#include "platform/log/LogOutput.h"

#include "platform/log/PrintableText.h"

#include <cstdio>

namespace {
std::string Marked(Debug::Level level, const std::string& line) {
    return level == Debug::Level::Warning ? "warning: " + line : line;
}
} // namespace

LogOutput::LogOutput(std::ostream& terminal, bool verbose)
    : terminal_(terminal), verbose_(verbose) {}

void LogOutput::SetFile(LogFile file, std::function<std::string()> stamp) {
    const std::lock_guard lock(mutex_);
    // LogFile cannot be assigned, so emplace destroys the old file, closing any descriptor, and
    // builds the new one in place.
    file_.emplace(std::move(file));
    stamp_ = std::move(stamp);
}

void LogOutput::Write(Debug::Level level, const std::string& text) {
    // Text already cut by Debug keeps its length: its ellipsis is character 1001 and is replaced
    // by another.
    const std::string line = Marked(level, Debug::Line(text));
    const std::lock_guard lock(mutex_);
    // stamp_ runs under the lock, so it must not log through this object.
    if (file_ && !file_->Write(stamp_() + " " + line + '\n')) {
        terminal_ << "skipstone: warning: the log stopped: cannot write to "
                  << PrintableText(file_->file().string()) << std::endl;
        file_.reset();
    }
    if (verbose_ || level != Debug::Level::Info) {
        terminal_ << "skipstone: " << line << std::endl;
    }
}

std::string LogOutput::Stamp(const DateTime& at) {
    char millis[8];
    std::snprintf(millis, sizeof millis, ".%03d", at.millisecond);
    return at.ToString() + millis;
}

Debug::Sink LogOutput::Sink() {
    // The sink holds a bare this, so the LogOutput must outlive it.
    return [this](Debug::Level level, const std::string& text) { Write(level, text); };
}
