#pragma once

#include "support/TextLines.h"

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// What one run of the skipstone binary left behind.
struct E2eRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    // Standard output read as a trace.
    std::vector<nlohmann::json> Records() const;
    std::vector<nlohmann::json> Records(std::string_view ev) const;
};

// Runs the real skipstone binary as a separate process, the way a user or a script would.
class E2eRunner {
public:
    // The words after the program name; input is fed on standard input. A run killed by a
    // signal reports 128 plus the signal number, as a shell does.
    static E2eRun Run(const std::vector<std::string>& args, const std::string& input = "");
    // With no file allowed to grow past `bytes`, as on a disk that is full from there on: a
    // write beyond fails with EFBIG.
    static E2eRun RunWithFileSizeLimit(const std::vector<std::string>& args, std::size_t bytes);
    // Sends the run the signal (SIGKILL unless told) as soon as `due` holds, asked again every
    // few milliseconds with what the run has written to standard output so far, and waits for
    // it to end; a run that ends first is reported as it ended.
    static E2eRun RunUntilKilled(const std::vector<std::string>& args,
                                 const std::function<bool(const std::string& out)>& due,
                                 int signal = SIGKILL);
    // A script of tests/e2e/scripts.
    static std::filesystem::path Script(std::string_view name);
};

// A command line's words with more words after them.
std::vector<std::string> With(std::vector<std::string> words, const std::vector<std::string>& more);
// The values the trace's "active" records gave the named object, in order.
std::vector<bool> ActiveValues(const std::vector<nlohmann::json>& records, const std::string& name);
