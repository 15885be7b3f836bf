#pragma once

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// Opens addresses with the desktop's opener program, started directly with the address as
// its one argument, never through a shell, so no character of an address is ever read as
// a command. The program is looked up on PATH; a missing one is a log line. Children that
// have ended are reaped at the next open and when this goes.
class XdgOpen {
public:
    using Log = std::function<void(const std::string&)>;

    explicit XdgOpen(Log log) : log_(std::move(log)) {}
    XdgOpen(const XdgOpen&) = delete;
    XdgOpen& operator=(const XdgOpen&) = delete;
    ~XdgOpen();

    // The child started, or none when it could not be.
    std::optional<pid_t> Open(const std::string& address);

private:
    void Reap();

    Log log_;
    std::vector<pid_t> children_;
};
