#pragma once

#include <string>
#include <vector>

// Runs the command the words name ("play" when they start with an option) and returns its exit
// code. Bad words throw UsageError; content and storage errors are left to the caller.
int RunCommandLine(const std::vector<std::string>& words, const char* argv0);
