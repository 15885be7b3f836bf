#pragma once

#include "script/ScriptCommand.h"

#include <optional>
#include <string_view>
#include <vector>

// The whole script of a headless run, checked before any of it runs: one command per line,
// '#' starts a comment, blank lines are skipped. A wait covers at most a day of game time
// and "frames" at most a day's worth at 60 per second; a frame lasts more than 0 and at
// most 1 second.
class Script {
public:
    static constexpr double kMaxWaitSeconds = 86400.0;
    static constexpr std::int64_t kMaxFrames = 5184000;

    // Throws ScriptError naming the first bad line.
    static Script Parse(std::string_view text);
    // A frame length in seconds, above 0 (also as a float) and at most 1.
    static std::optional<float> ParseFrameTime(std::string_view text);

    const std::vector<ScriptCommand>& commands() const { return commands_; }

    bool operator==(const Script&) const = default;

private:
    std::vector<ScriptCommand> commands_;
};
