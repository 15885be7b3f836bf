#pragma once

#include "platform/log/PrintableText.h"

#include <stdexcept>
#include <string>

// A script that cannot run: a line that does not parse, or a command the game cannot carry
// out when its turn comes. The run stops and the program exits with 2.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& reason)
        : std::runtime_error("script line " + std::to_string(line) + ": " + PrintableText(reason)),
          line_(line) {}

    int line() const { return line_; }

private:
    int line_;
};
