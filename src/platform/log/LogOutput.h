#pragma once

#include "platform/log/Debug.h"
#include "platform/log/LogFile.h"
#include "platform/sdk/DateTime.h"

#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>

// Where a command's log goes: every line into the log file, when there is one, each after the
// stamp of when it was written; on the terminal only warnings and errors, or every line when
// verbose, after the program's name. Lines are bounded and escaped as Debug::Line makes them,
// whoever writes them; warnings are marked "warning: " (an error's text starts "error: "
// already). A file that stops taking lines is said so once on the terminal and left alone.
// Lines may come from more than one thread.
class LogOutput {
public:
    LogOutput(std::ostream& terminal, bool verbose);

    void SetFile(LogFile file, std::function<std::string()> stamp);
    void Write(Debug::Level level, const std::string& text);
    // A sink that writes here, for Debug and the engine.
    Debug::Sink Sink();
    // A file line's stamp: "YYYY-MM-DDTHH:MM:SS.mmm".
    static std::string Stamp(const DateTime& at);
    bool verbose() const { return verbose_; }

private:
    std::ostream& terminal_;
    bool verbose_;
    std::mutex mutex_;
    std::optional<LogFile> file_;
    std::function<std::string()> stamp_;
};
