#pragma once

#include <optional>
#include <stdexcept>
#include <string>

// A bad command line: the program prints what was wrong and where the usage of the command it
// was for is to be read, and exits with 2. The command line names the command when the thrower
// leaves it out; an empty name is the program itself.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message,
                        std::optional<std::string> command = std::nullopt)
        : std::runtime_error(message), command_(std::move(command)) {}

    const std::optional<std::string>& command() const { return command_; }
    // "Try 'skipstone COMMAND --help'." for the command, as GNU programs say it.
    std::string Pointer() const {
        const std::string name = command_.value_or("");
        return "Try 'skipstone" + (name.empty() ? "" : " " + name) + " --help'.";
    }

private:
    std::optional<std::string> command_;
};
