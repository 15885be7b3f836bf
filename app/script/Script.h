#pragma once

#include "script/ScriptCommand.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The whole script of a headless run, checked before any of it runs: one command per line,
// '#' starts a comment, blank lines are skipped. A wait covers at most a day of game time
// and "frames" at most a day's worth at 60 per second; a frame lasts from 0.1 ms to 1 s, so a
// wait never runs more frames than a day at the shortest frame. Header lines ("recording",
// "country", "lang", "saved") come before every other command.
class Script {
public:
    static constexpr double kMaxWaitSeconds = 86400.0;
    static constexpr std::int64_t kMaxFrames = 5184000;

    // Throws ScriptError naming the first bad line.
    static Script Parse(std::string_view text);
    // The bounds of a frame's length, for a script's frames as for the window's.
    static constexpr double kMinFrameSeconds = 1e-4;
    static constexpr double kMaxFrameSeconds = 1.0;

    // The length a frame of about this many seconds is played for: within the bounds, and a
    // float that is itself within them (the float nearest 1e-4 lies below it), so the length
    // written out as text reads back as the same frame.
    static float FrameLength(double seconds);
    // A frame length in seconds, from kMinFrameSeconds to kMaxFrameSeconds, as FrameLength
    // plays it.
    static std::optional<float> ParseFrameTime(std::string_view text);
    // Two capital letters, as a locale names its territory.
    static bool IsCountryCode(std::string_view text);
    // Two or three lower-case letters, as a locale names its language.
    static bool IsLanguageCode(std::string_view text);

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    // What the "country" header line asks for.
    std::optional<std::string> country() const;
    // What the "lang" header line asks for.
    std::optional<std::string> language() const;
    // The saved state the "saved" header lines give, in their order.
    std::vector<PrefsStore::Entry> savedState() const;
    // A recording is written a whole line at a time, so a last line without its newline was
    // cut off when the game stopped; it is left out, and this is its number.
    std::optional<int> cutLine() const { return cutLine_; }

    // The same commands on the same lines; where the text was cut is not a command.
    bool operator==(const Script& other) const { return commands_ == other.commands_; }

private:
    std::vector<ScriptCommand> commands_;
    std::optional<int> cutLine_;
};
