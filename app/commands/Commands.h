#pragma once

#include <string>
#include <vector>

// Each command takes the words after its name and returns the exit code. Bad words throw
// UsageError (exit 2); content and storage errors are reported by main (exit 1).
struct CommandContext {
    const char* argv0;
    std::vector<std::string> args;
};

// Reads its words, then plays the game through the media module.
int PlayCommand(const CommandContext& context);
int PrefsCliCommand(const CommandContext& context);
int LevelCommand(const CommandContext& context);
int RunCommand(const CommandContext& context);
int BotCommand(const CommandContext& context);
int ReportCommand(const CommandContext& context);
