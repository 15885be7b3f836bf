#pragma once

#include <stdexcept>
#include <string>

// A bad command line: the program prints it with the usage of the command it was for and
// exits with 2. The command line fills in the usage when the thrower leaves it out.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message, const char* usage = nullptr)
        : std::runtime_error(message), usage_(usage) {}

    const char* usage() const { return usage_; }

private:
    const char* usage_;
};
