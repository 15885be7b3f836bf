/*
 * Starts the opener as a child process and returns without waiting for it, keeping its process id
 * so that a later Reap can collect it.
 */
#include "platform/sdk/XdgOpen.h"

#include <algorithm>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {
constexpr const char* kProgram = "xdg-open";

// Ties the spawn actions to a scope, so they are destroyed on each way out of Open.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }

    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};
} // namespace

XdgOpen::~XdgOpen() {
    Reap();
}

// The game's own open files (the saved state among them) stay out of the browser.
std::optional<pid_t> XdgOpen::Open(const std::string& address) {
    Reap();
    SpawnActions actions;
    // Closes descriptors 3 and up in the child, leaving it standard input, output and error.
    posix_spawn_file_actions_addclosefrom_np(actions.get(), 3);
    std::string program = kProgram;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, kProgram, actions.get(), nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (error != 0) {
        log_(std::string("cannot start ") + kProgram +
             " to open the address: " + std::strerror(error));
        return std::nullopt;
    }
    children_.push_back(child);
    return child;
}

void XdgOpen::Reap() {
    // With WNOHANG, waitpid gives 0 while the child still runs, and only then is it kept.
    std::erase_if(children_, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}
